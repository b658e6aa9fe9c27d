/*
 * Answers the instrument library's C calls from one shared byte source, which Use sets. The
 * exported functions draw codes, counts and levels through small helpers that give zeros when
 * there is no source. Bytes are consumed as calls arrive, so the same input and the same order of
 * calls repeat a run exactly. A sweep's reported point count may disagree with what was written,
 * so the caller has to check it.
 */
#include "FuzzXemba.h"

#include <algorithm>
#include <limits>

#include "FuzzInput.h"
#include "SweepDemoDoc.h"
#include "xemba.h"

namespace {

FuzzInput* source = nullptr;

uint8_t Byte() {
    return source != nullptr ? source->Byte() : 0;
}
int32_t Int32() {
    return source != nullptr ? source->Int32() : 0;
}
double Double() {
    return source != nullptr ? source->Double() : 0.0;
}

int32_t Code() {
    // A first byte divisible by 4 gives 0, and otherwise four more bytes form the code. Exhausted
    // input therefore gives 0.
    return Byte() % 4 == 0 ? 0 : Int32();
}

// A point count as a library might give one. A count that the document accepts is kept small,
// so a run stays fast; the rejected ones cover both sides of the limit.
int32_t Count() {
    switch (Byte() % 8) {
        case 0:
            return -1;
        case 1:
            return std::numeric_limits<int32_t>::min();
        case 2:
            return std::numeric_limits<int32_t>::max();
        case 3:
            return CSweepDemoDoc::kMaxTracePoints + 1;
        case 4:
            // Setting the sign bit makes it negative: 5 becomes -2147483643.
            return Int32() | std::numeric_limits<int32_t>::min();  // any negative
        default:
            return static_cast<int32_t>(Byte()) << (Byte() % 5);  // 0 .. 4080
    }
}

double Level() {
    // An even byte takes any 64-bit pattern, NaN included; an odd one gives a whole level from
    // -100 to 155.
    return Byte() % 2 == 0 ? Double() : -100.0 + Byte();
}

int32_t Sweep(double* trace, int32_t* pointCount) {
    const int32_t capacity = *pointCount;
    // The inner max keeps clamp's upper bound from dropping below its lower one, which would be
    // undefined. A negative capacity or count writes nothing.
    const int32_t written = std::clamp<int32_t>(Count(), 0, std::max(capacity, 0));
    for (int32_t k = 0; k < written; ++k) trace[k] = Level();
    switch (Byte() % 4) {
        case 0:
            *pointCount = written;
            break;
        case 1:
            *pointCount = Count();
            break;
        // Claims 1 to 256 points more than the capacity, though no more were written.
        case 2:
            *pointCount = capacity + 1 + Byte();
            break;
        default:
            break;  // left as it came
    }
    return Code();
}

}  // namespace

namespace fuzz_xemba {

void Use(FuzzInput* input) {
    // The source is not owned, so it must be cleared before the input it points to goes away.
    source = input;
}

}  // namespace fuzz_xemba

extern "C" {

int32_t XEMBA_Initialize(void) {
    return Code();
}

int32_t XEMBA_SetTGFreqAtten(double, int32_t) {
    return Code();
}

int32_t XEMBA_Configure(double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return Code();
}

int32_t XEMBA_GetSlowSweepCount(double, double, int32_t, int32_t) {
    return Count();
}

int32_t XEMBA_GetSlowSweep(double* trace, double, double, int32_t* pointCount, int32_t, int32_t,
                           int32_t, int32_t) {
    return Sweep(trace, pointCount);
}

int32_t XEMBA_GetFastSweepCount(double, double, int32_t) {
    return Count();
}

int32_t XEMBA_GetFastSweep(double* trace, double, double, int32_t* pointCount, int32_t, int32_t,
                           int32_t) {
    return Sweep(trace, pointCount);
}

int32_t XEMBA_Reset(void) {
    return Code();
}

int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                              int32_t sampleCount, int32_t) {
    const bool extremes = Byte() % 2 == 0;
    for (int32_t n = 0; n < sampleCount; ++n) {
        if (extremes) {
            // The smallest int32 has no positive counterpart in 32 bits, which tests the
            // arithmetic done on samples.
            iSamples[n] = Byte() % 2 ? std::numeric_limits<int32_t>::min()
                                     : std::numeric_limits<int32_t>::max();
            qSamples[n] = Byte() % 2 ? std::numeric_limits<int32_t>::min() : 0;
        } else {
            iSamples[n] = Int32();
            qSamples[n] = Int32();
        }
    }
    // Otherwise the center stays as the caller set it.
    if (Byte() % 2 == 0) *centerHz = Double();
    return Code();
}

int32_t XEMBA_ProcTGSweep(double* levels, double, double, int32_t points, int32_t, double,
                          int32_t) {
    // Here the caller's point count is the capacity, so the buffer must hold that many levels.
    for (int32_t k = 0; k < points; ++k) levels[k] = Level();
    return Code();
}

}  // extern "C"
