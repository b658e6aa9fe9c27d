// What the chatty library answers, for the runner's tests to check against: the levels of each
// sweep when asked to vary them, and the samples of every I/Q packet.
#ifndef SWEEPDEMO_TESTS_CLI_CHATTYLEVELS_H
#define SWEEPDEMO_TESTS_CLI_CHATTYLEVELS_H

#include <cstdint>

namespace chatty {

// Point i of sweep s (counted from 1) with CHATTY_XEMBA_VARYING set.
inline double VaryingLevel(int s, int32_t i) {
    return -100.0 + i + 3.0 * ((s * 5 + i) % 4);
}

inline int32_t ISample(int32_t n) {
    return 3 * n - 5000;
}

inline int32_t QSample(int32_t n) {
    return 70000 - 2 * n;
}

// The center every packet reports, whichever was asked for.
constexpr double kActualCenterHz = 315000250.5;

}  // namespace chatty

#endif
