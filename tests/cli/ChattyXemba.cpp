// The recording library as the runner loads it, libxemba.so.1, chattering on standard output at
// every call. Its script is set as the library loads, after the fake's own objects (which come
// first on its link line) have been made.
#include <cstdio>

#include "FakeXemba.h"

namespace {

const bool kChatty = [] {
    fake::script().duringCall = [](const std::string&) {
        std::fputs("xemba: chatter on standard output\n", stdout);
    };
    return true;
}();

}  // namespace
