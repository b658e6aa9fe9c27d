// A recording stand-in for libxemba.so.1: it exports the same ten symbols, records every call
// with its arguments in order, and answers from a per-test script. Reset() between tests.
#ifndef SWEEPDEMO_TESTS_FAKEXEMBA_H
#define SWEEPDEMO_TESTS_FAKEXEMBA_H

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "EventLog.h"

namespace fake {

struct Call {
    std::string name;
    std::vector<double> args;       // the numeric arguments, in order (ints converted exactly)
    std::vector<const void*> ptrs;  // the pointer arguments, in order
    int32_t pointCountIn = 0;       // for the sweeps: *pointCount as the call found it
};

struct Script {
    int32_t initializeCode = 0;
    int32_t tgProbeCode = 0;
    int32_t configureCode = 0;
    int32_t resetCode = 0;
    int32_t slowCount = 10;
    int32_t fastCount = 10;
    int32_t sweepCode = 0;
    // What a sweep leaves in *pointCount; by default the count it was given.
    std::optional<int32_t> sweepPointsReported;
    // How many values a sweep writes (never beyond the capacity it was given); default: all.
    std::optional<int32_t> sweepPointsWritten;
    // The value a sweep writes at point i; default -100 + i.
    std::function<double(int32_t)> sweepValue;
    // Fills one I/Q packet; default leaves the buffers as they came.
    std::function<void(int32_t* i, int32_t* q, int32_t count)> fillIQ;
    // The center the I/Q call reports; default: the one requested.
    std::optional<double> actualCenterHz;
    // Fills one tracking-generator sweep; `call` counts from 0. Default leaves it as it came.
    std::function<void(double* levels, int32_t points, int call)> fillTG;
    // Printed on standard output at every call, as some libraries chatter; default: nothing.
    std::string printed;
};

Script& script();
const std::vector<Call>& calls();
// The calls with this name, in order.
std::vector<Call> callsNamed(const std::string& name);
// Clears the record, the script and the shared event log.
void Reset();

}  // namespace fake

#endif
