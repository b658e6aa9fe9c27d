/*
 * Answers the library's C functions from one script and remembers how they were called. Each
 * exported function records its name and arguments first, then fills any output the script
 * provides for and returns the scripted code; both sweeps share one helper for this. The script,
 * the record and the event log are shared by the whole process, so what one test leaves there
 * reaches the next until Reset. HeldCall works through the script's duringCall hook, which runs
 * inside the recording step.
 */
#include "FakeXemba.h"

#include <algorithm>

#include "xemba.h"

namespace fake {
namespace {

Script currentScript;
std::vector<Call> record;

// The call enters the record and the log before the hook runs, so a test can already see a call
// that is being held. The returned reference lasts only until the record next grows or is cleared.
Call& Record(const char* name, std::vector<double> args, std::vector<const void*> ptrs = {}) {
    record.push_back(Call{name, std::move(args), std::move(ptrs), 0, std::this_thread::get_id()});
    events().emplace_back(name);
    if (currentScript.duringCall) currentScript.duringCall(name);
    return record.back();
}

int32_t Sweep(const char* name, double* trace, double start, double stop, int32_t* pointCount,
              std::vector<double> args) {
    // Start and stop go in front, so the recorded arguments keep the order of the library's
    // signature.
    args.insert(args.begin(), {start, stop});
    Call& call = Record(name, std::move(args), {trace, pointCount});
    const int32_t capacity = pointCount != nullptr ? *pointCount : 0;
    // Saved now because *pointCount is overwritten at the end.
    call.pointCountIn = capacity;
    // Limits the scripted number to the room given: with a capacity of 10, a script asking for 25
    // writes 10 and one asking for -3 writes none. The inner max keeps the upper bound from
    // falling below 0 when the capacity is negative, which std::clamp does not allow.
    const int32_t written =
        std::clamp(currentScript.sweepPointsWritten.value_or(capacity), 0, std::max(capacity, 0));
    for (int32_t i = 0; i < written && trace != nullptr; ++i) {
        trace[i] = currentScript.sweepValue ? currentScript.sweepValue(i) : -100.0 + i;
    }
    // Starts at the capacity, not after the last value written: with a capacity of 10 and 2 values
    // past it, indices 10 and 11 are set even if only 4 points were written before.
    for (int32_t i = 0; i < currentScript.sweepPointsPastCapacity && trace != nullptr; ++i) {
        trace[capacity + i] = -50.0;
    }
    // The reported count is independent of the written one, so a script can write 4 points and
    // report 10.
    if (pointCount != nullptr) *pointCount = currentScript.sweepPointsReported.value_or(written);
    return currentScript.sweepCode;
}

}  // namespace

Script& script() {
    return currentScript;
}
const std::vector<Call>& calls() {
    return record;
}

// Returns copies, which stay valid when later calls or Reset change the record.
std::vector<Call> callsNamed(const std::string& name) {
    std::vector<Call> named;
    std::copy_if(record.begin(), record.end(), std::back_inserter(named),
                 [&](const Call& c) { return c.name == name; });
    return named;
}

// The fresh Script also drops any duringCall hook, so calls made afterwards are no longer held.
void Reset() {
    currentScript = Script{};
    record.clear();
    events().clear();
}

// Replaces any hook the script had, and the destructor leaves none, so two of these cannot be in
// force together. The hook captures `this`, which is why the object must not be copied.
HeldCall::HeldCall(std::string name, std::function<void()> asItReturns)
    : m_name(std::move(name)), m_asItReturns(std::move(asItReturns)) {
    currentScript.duringCall = [this](const std::string& called) {
        if (called == m_name) Hold();
    };
}

HeldCall::~HeldCall() {
    Release();
    currentScript.duringCall = nullptr;
}

// The flag changes under the mutex so that a waiting call cannot miss the wake-up between testing
// it and going to sleep. It is never set back: later calls of the name pass without waiting.
void HeldCall::Release() {
    {
        const std::lock_guard lock(m_mutex);
        m_released = true;
    }
    m_wake.notify_all();
}

void HeldCall::Hold() {
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_wake.wait(lock, [this] { return m_released; });
    }
    // Runs after the lock is gone, so the callback may take its time without blocking Release.
    if (m_asItReturns) m_asItReturns();
}

}  // namespace fake

using fake::currentScript;

extern "C" {

int32_t XEMBA_Initialize(void) {
    fake::Record("XEMBA_Initialize", {});
    return currentScript.initializeCode;
}

int32_t XEMBA_SetTGFreqAtten(double frequencyHz, int32_t attenuation) {
    fake::Record("XEMBA_SetTGFreqAtten", {frequencyHz, double(attenuation)});
    return currentScript.tgProbeCode;
}

int32_t XEMBA_Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                        int32_t decimation, int32_t reserved1, int32_t reserved2,
                        int32_t reserved3) {
    fake::Record("XEMBA_Configure",
                 {attenuationDb, double(mixer), double(sensitivity), double(decimation),
                  double(reserved1), double(reserved2), double(reserved3)});
    return currentScript.configureCode;
}

int32_t XEMBA_GetSlowSweepCount(double startHz, double stopHz, int32_t fftSize, int32_t reserved) {
    fake::Record("XEMBA_GetSlowSweepCount", {startHz, stopHz, double(fftSize), double(reserved)});
    return currentScript.slowCount;
}

int32_t XEMBA_GetSlowSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t averages, int32_t reserved1,
                           int32_t reserved2) {
    return fake::Sweep("XEMBA_GetSlowSweep", trace, startHz, stopHz, pointCount,
                       {double(fftSize), double(averages), double(reserved1), double(reserved2)});
}

int32_t XEMBA_GetFastSweepCount(double startHz, double stopHz, int32_t fftSize) {
    fake::Record("XEMBA_GetFastSweepCount", {startHz, stopHz, double(fftSize)});
    return currentScript.fastCount;
}

int32_t XEMBA_GetFastSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t reserved1, int32_t reserved2) {
    return fake::Sweep("XEMBA_GetFastSweep", trace, startHz, stopHz, pointCount,
                       {double(fftSize), double(reserved1), double(reserved2)});
}

int32_t XEMBA_Reset(void) {
    fake::Record("XEMBA_Reset", {});
    return currentScript.resetCode;
}

int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                              int32_t sampleCount, int32_t reserved) {
    // Records the center before the script can replace it, so the record shows the requested
    // value; a null pointer is recorded as 0.
    fake::Record("XEMBA_GetIQDataPacket",
                 {centerHz != nullptr ? *centerHz : 0.0, double(sampleCount), double(reserved)},
                 {iSamples, qSamples, centerHz});
    if (currentScript.fillIQ) currentScript.fillIQ(iSamples, qSamples, sampleCount);
    if (centerHz != nullptr && currentScript.actualCenterHz)
        *centerHz = *currentScript.actualCenterHz;
    return currentScript.iqCode;
}

int32_t XEMBA_ProcTGSweep(double* levels, double startHz, double stepHz, int32_t points,
                          int32_t reserved1, double reserved2, int32_t reserved3) {
    // Counted before this call is recorded, so the first sweep since Reset is number 0.
    const int call = static_cast<int>(fake::callsNamed("XEMBA_ProcTGSweep").size());
    fake::Record("XEMBA_ProcTGSweep",
                 {startHz, stepHz, double(points), double(reserved1), reserved2, double(reserved3)},
                 {levels});
    if (currentScript.fillTG) currentScript.fillTG(levels, points, call);
    // The script has codes for calls 0 and 1 only; from the third call on the answer is 0.
    return call < 2 ? currentScript.tgCodes[call] : 0;
}

}  // extern "C"
