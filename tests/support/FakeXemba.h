// A recording stand-in for libxemba.so.1: it exports the same ten symbols, records every call
// with its arguments in order, and answers from a per-test script. Reset() between tests.
#ifndef SWEEPDEMO_TESTS_FAKEXEMBA_H
#define SWEEPDEMO_TESTS_FAKEXEMBA_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EventLog.h"

namespace fake {

struct Call {
    std::string name;
    std::vector<double> args;       // the numeric arguments, in order (ints converted exactly)
    std::vector<const void*> ptrs;  // the pointer arguments, in order
    int32_t pointCountIn = 0;       // for the sweeps: *pointCount as the call found it
    std::thread::id thread;         // the thread that made the call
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
    // How many values a sweep then writes past that capacity, as a faulty library might.
    int32_t sweepPointsPastCapacity = 0;
    // The value a sweep writes at point i; default -100 + i.
    std::function<double(int32_t)> sweepValue;
    // Fills one I/Q packet; default leaves the buffers as they came.
    std::function<void(int32_t* i, int32_t* q, int32_t count)> fillIQ;
    int32_t iqCode = 0;
    // The codes of the tracking generator's thru and device sweeps, in order.
    int32_t tgCodes[2] = {0, 0};
    // The center the I/Q call reports; default: the one requested.
    std::optional<double> actualCenterHz;
    // Fills one tracking-generator sweep; `call` counts from 0. Default leaves it as it came.
    std::function<void(double* levels, int32_t points, int call)> fillTG;
    // Runs inside every call, on the caller's thread, once the call is recorded: to hold the
    // call until the test lets it go, or to change the floating-point state as a vendor's
    // library might.
    std::function<void(const std::string& name)> duringCall;
};

Script& script();
const std::vector<Call>& calls();
// The calls with this name, in order.
std::vector<Call> callsNamed(const std::string& name);
// Clears the record, the script and the shared event log.
void Reset();

// Holds every call of one name inside the library, once recorded, until Release(): a call the
// test lets go of when it likes, or never. It takes the script's duringCall for its lifetime, and
// releases the call when it goes.
class HeldCall {
public:
    // `asItReturns` runs on the calling thread as each held call is let go, before it returns.
    explicit HeldCall(std::string name, std::function<void()> asItReturns = {});
    ~HeldCall();
    HeldCall(const HeldCall&) = delete;
    HeldCall& operator=(const HeldCall&) = delete;

    // Whether a call of the name has begun.
    bool Entered() const { return m_entered; }
    void Release();

private:
    void Hold();

    std::string m_name;
    std::function<void()> m_asItReturns;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_entered = false;
    bool m_released = false;
};

}  // namespace fake

#endif
