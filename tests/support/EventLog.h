// One log of events shared by the fake library and the scripted user interface, so a test can
// check the order of message boxes, dialogs and library calls.
#ifndef SWEEPDEMO_TESTS_EVENTLOG_H
#define SWEEPDEMO_TESTS_EVENTLOG_H

#include <string>
#include <vector>

namespace fake {

std::vector<std::string>& events();

}  // namespace fake

#endif
