/*
 * Keeps the log in a function-local static, built on the first call, so every caller appends to
 * the same vector.
 */
#include "EventLog.h"

namespace fake {

std::vector<std::string>& events() {
    static std::vector<std::string> log;
    return log;
}

}  // namespace fake
