// The ten C entry points. Each takes the instrument's lock, lets the instrument do the work,
// appends the call to the call log, and never lets an exception out into a C caller.
#include <cstdint>
#include <mutex>

#include "CallLine.h"
#include "Instrument.h"
#include "InstrumentLimits.h"
#include "ResultCode.h"
#include "SweepGeometry.h"

// The library's whole interface; everything else is built hidden.
#pragma GCC visibility push(default)
#include "xemba.h"
#pragma GCC visibility pop

using xemba_sim::CallLine;
using xemba_sim::Instrument;

namespace {

// The slow sweep's IF is the I/Q rate at decimation 1.
constexpr xemba_sim::SweepMode kSlowSweep{kIQSampleRateHz, kSlowSweepFftSizes.Smallest(),
                                          kSlowSweepFftSizes.Largest()};
// A count function and its sweep must use the same mode: the bin width, and with it the number of
// points, comes from the mode's sample rate.
constexpr xemba_sim::SweepMode kFastSweep{kFastSweepSampleRateHz, kFastSweepFftSizes.Smallest(),
                                          kFastSweepFftSizes.Largest()};

// A local static is built at its first use, so a call made during another module's static
// initialisation still finds a working lock. The mutex is not recursive: an operation run under it
// must not call an entry point again.
std::mutex& InstrumentLock() {
    static std::mutex lock;
    return lock;
}

// Call this with InstrumentLock() held, since the lock guards the one instrument all calls share.
// The instrument is built by the first call that gets here; if its constructor throws, that call
// fails without a log line and the next call tries again.
Instrument& TheInstrument() {
    static Instrument instrument;
    return instrument;
}

// Adds what a measurement noted to its line.
void AddNotes(CallLine& line, const xemba_sim::CallNotes& notes) {
    // A negative time is left off the line, while a time of zero is written.
    if (notes.modelledTimeS >= 0.0) {
        line.Output("sweepTimeS", notes.modelledTimeS);
    }
    if (notes.overload) {
        line.Mark("overload");
    }
}

// Runs an operation that answers with a code; `operation(instrument, line)` may add outputs.
template <typename Operation>
int32_t WithCode(CallLine line, Operation&& operation) {
    // Two layers of try do different work. The inner one turns an exception from the operation
    // into kInternalError and still logs the call, with any outputs added before the throw. The
    // outer one covers the lock, the building of the instrument and the logging itself, where no
    // line can be counted on. An exception while logging therefore replaces even the code of an
    // operation that succeeded.
    try {
        std::lock_guard<std::mutex> guard(InstrumentLock());
        Instrument& instrument = TheInstrument();
        int32_t code = xemba_sim::kInternalError;
        try {
            code = operation(instrument, line);
        } catch (...) {
            code = xemba_sim::kInternalError;
        }
        instrument.Log(line.WithCode(code));
        return code;
    } catch (...) {
        return xemba_sim::kInternalError;
    }
}

// Runs a count operation: 0 points when refused, the reason noted in the log.
template <typename Operation>
int32_t WithCount(CallLine line, Operation&& operation) {
    try {
        std::lock_guard<std::mutex> guard(InstrumentLock());
        Instrument& instrument = TheInstrument();
        // Starts as a refusal, so the operation must set it to kOk on success; otherwise the line
        // carries a reason beside a good count.
        int32_t refusal = xemba_sim::kInternalError;
        int32_t count = 0;
        try {
            count = operation(instrument, refusal);
        } catch (...) {
            // The operation may have set refusal to kOk before it threw, so it is set again here
            // to keep a reason on the line.
            count = 0;
            refusal = xemba_sim::kInternalError;
        }
        if (refusal != xemba_sim::kOk) {
            line.Reason(refusal);
        }
        instrument.Log(line.WithCount(count));
        return count;
    } catch (...) {
        // A caller sees the same 0 for a refusal and for a failure to lock or log; only the log
        // can tell more.
        return 0;
    }
}

// The arguments both sweeps log first; the capacity is what *pointCount holds on the way in.
CallLine SweepLine(const char* operation, const double* trace, double startHz, double stopHz,
                   const int32_t* pointCount, int32_t fftSize) {
    CallLine line(operation);
    line.Arg("trace", trace).Arg("startHz", startHz).Arg("stopHz", stopHz);
    line.Arg("pointCount", pointCount);
    // The capacity has to be read before the sweep, which writes its count to the same place. A
    // null pointer is logged as an argument and goes on to the instrument, which gives the code.
    if (pointCount) {
        line.Arg("capacity", *pointCount);
    }
    line.Arg("fftSize", fftSize);
    return line;
}

// Either sweep, logged with the count it wrote back and its notes.
int32_t TakeSweep(const CallLine& line, const xemba_sim::SweepMode& mode, double* trace,
                  double startHz, double stopHz, int32_t* pointCount, int32_t fftSize,
                  int32_t frames) {
    // WithCode takes the line by value, so the outputs go to its own copy, `out`, and the caller's
    // line stays as it was.
    return WithCode(line, [&](Instrument& instrument, CallLine& out) {
        xemba_sim::CallNotes notes;
        const int32_t code =
            instrument.Sweep(mode, trace, startHz, stopHz, pointCount, fftSize, frames, notes);
        // Read back whatever the code, so a refused sweep's line shows what the instrument left in
        // *pointCount.
        if (pointCount) {
            out.Output("pointCount", *pointCount);
        }
        AddNotes(out, notes);
        return code;
    });
}

}  // namespace

extern "C" {

int32_t XEMBA_Initialize(void) {
    return WithCode(CallLine("XEMBA_Initialize"),
                    [](Instrument& instrument, CallLine&) { return instrument.Initialize(); });
}

// The lambda can capture the arguments by reference because WithCode runs it before returning. The
// same holds for the other entry points.
int32_t XEMBA_SetTGFreqAtten(double frequencyHz, int32_t attenuation) {
    return WithCode(CallLine("XEMBA_SetTGFreqAtten")
                        .Arg("frequencyHz", frequencyHz)
                        .Arg("attenuation", attenuation),
                    [&](Instrument& instrument, CallLine&) {
                        return instrument.SetTrackingGenerator(frequencyHz, attenuation);
                    });
}

// The reserved arguments are logged but not passed on, so their values cannot change the result.
int32_t XEMBA_Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                        int32_t decimation, int32_t reserved1, int32_t reserved2,
                        int32_t reserved3) {
    return WithCode(CallLine("XEMBA_Configure")
                        .Arg("attenuationDb", attenuationDb)
                        .Arg("mixer", mixer)
                        .Arg("sensitivity", sensitivity)
                        .Arg("decimation", decimation)
                        .Arg("reserved1", reserved1)
                        .Arg("reserved2", reserved2)
                        .Arg("reserved3", reserved3),
                    [&](Instrument& instrument, CallLine&) {
                        return instrument.Configure(attenuationDb, mixer, sensitivity, decimation);
                    });
}

// Tells a caller how large a trace the sweep needs. By SweepGeometry's rule a span of exactly 10
// bins gives 11 points, both ends included, so the trace needs room for 11 doubles.
int32_t XEMBA_GetSlowSweepCount(double startHz, double stopHz, int32_t fftSize, int32_t reserved) {
    return WithCount(CallLine("XEMBA_GetSlowSweepCount")
                         .Arg("startHz", startHz)
                         .Arg("stopHz", stopHz)
                         .Arg("fftSize", fftSize)
                         .Arg("reserved", reserved),
                     [&](Instrument& instrument, int32_t& refusal) {
                         return instrument.SweepCount(kSlowSweep, startHz, stopHz, fftSize,
                                                      refusal);
                     });
}

// On entry *pointCount is the number of doubles the trace can hold, and afterwards it is logged
// again as the count. `averages` goes on as the number of FFT frames, unchecked here.
int32_t XEMBA_GetSlowSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t averages, int32_t reserved1,
                           int32_t reserved2) {
    CallLine line = SweepLine("XEMBA_GetSlowSweep", trace, startHz, stopHz, pointCount, fftSize);
    line.Arg("averages", averages).Arg("reserved1", reserved1).Arg("reserved2", reserved2);
    return TakeSweep(line, kSlowSweep, trace, startHz, stopHz, pointCount, fftSize, averages);
}

int32_t XEMBA_GetFastSweepCount(double startHz, double stopHz, int32_t fftSize) {
    return WithCount(CallLine("XEMBA_GetFastSweepCount")
                         .Arg("startHz", startHz)
                         .Arg("stopHz", stopHz)
                         .Arg("fftSize", fftSize),
                     [&](Instrument& instrument, int32_t& refusal) {
                         return instrument.SweepCount(kFastSweep, startHz, stopHz, fftSize,
                                                      refusal);
                     });
}

// Takes no averages argument: the frame count is fixed at kFastSweepFrames. Otherwise it follows
// the slow sweep's path, with the fast mode in place of the slow one.
int32_t XEMBA_GetFastSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t reserved1, int32_t reserved2) {
    CallLine line = SweepLine("XEMBA_GetFastSweep", trace, startHz, stopHz, pointCount, fftSize);
    line.Arg("reserved1", reserved1).Arg("reserved2", reserved2);
    return TakeSweep(line, kFastSweep, trace, startHz, stopHz, pointCount, fftSize,
                     xemba_sim::kFastSweepFrames);
}

int32_t XEMBA_Reset(void) {
    return WithCode(CallLine("XEMBA_Reset"),
                    [](Instrument& instrument, CallLine&) { return instrument.Reset(); });
}

// centerHz works both ways: the requested frequency is logged before the call, and the value found
// there afterwards is logged as an output.
int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                              int32_t sampleCount, int32_t reserved) {
    CallLine line("XEMBA_GetIQDataPacket");
    line.Arg("iSamples", iSamples).Arg("qSamples", qSamples).Arg("centerHz", centerHz);
    if (centerHz) {
        line.Arg("requestedHz", *centerHz);
    }
    line.Arg("sampleCount", sampleCount).Arg("reserved", reserved);
    return WithCode(line, [&](Instrument& instrument, CallLine& out) {
        xemba_sim::CallNotes notes;
        const int32_t code = instrument.IQPacket(iSamples, qSamples, centerHz, sampleCount, notes);
        // There is no null check here, so IQPacket must not answer kOk for a null centerHz; a
        // catch block would not stop the bad read. After a refusal the output is left off.
        if (code == xemba_sim::kOk) {
            out.Output("centerHz", *centerHz);
        }
        AddNotes(out, notes);
        return code;
    });
}

// `levels` must hold `points` doubles, as no capacity is passed. The last point lies at startHz +
// stepHz * (points - 1): 101 points 1 MHz apart from 100 MHz end at 200 MHz.
// TrackingGenerator::Sweep switches between thru and device only once its arguments pass, so a
// sweep it refuses does not use up a turn.
int32_t XEMBA_ProcTGSweep(double* levels, double startHz, double stepHz, int32_t points,
                          int32_t reserved1, double reserved2, int32_t reserved3) {
    return WithCode(CallLine("XEMBA_ProcTGSweep")
                        .Arg("levels", levels)
                        .Arg("startHz", startHz)
                        .Arg("stepHz", stepHz)
                        .Arg("points", points)
                        .Arg("reserved1", reserved1)
                        .Arg("reserved2", reserved2)
                        .Arg("reserved3", reserved3),
                    [&](Instrument& instrument, CallLine& out) {
                        xemba_sim::CallNotes notes;
                        const int32_t code =
                            instrument.TgSweep(levels, startHz, stepHz, points, notes);
                        AddNotes(out, notes);
                        return code;
                    });
}

// Outside the ten operations: it lets the programs' --version tell the simulator from a real
// instrument's library.
__attribute__((visibility("default"))) extern const char xemba_sim_identity[];
// A const at namespace scope has internal linkage in C++, even inside extern "C", so the extern
// declaration above is what lets the symbol be exported. Being an array and not a pointer, its
// address, as dlsym gives it, is the text itself.
const char xemba_sim_identity[] = "SweepDemo simulated RV80 analyzer and NQ80 tracking generator";

}  // extern "C"
