// The recording library as the runner loads it, libxemba.so.1, chattering on standard output at
// every call. Its script is set as the library loads, after the fake's own objects (which come
// first on its link line) have been made.
#include "FakeXemba.h"

namespace {

const bool kChatty = [] {
    fake::script().printed = "xemba: chatter on standard output\n";
    return true;
}();

}  // namespace
