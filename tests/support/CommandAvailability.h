// The nine commands of the Command menu, and the rule that says which of them the document's
// instrument flags enable; long random runs check the routing against it after every command.
#ifndef SWEEPDEMO_TESTS_COMMANDAVAILABILITY_H
#define SWEEPDEMO_TESTS_COMMANDAVAILABILITY_H

#include <array>

class CSweepDemoDoc;

extern const std::array<unsigned, 9> kMenuCommands;

bool StateTableEnables(const CSweepDemoDoc& doc, unsigned id);

#endif
