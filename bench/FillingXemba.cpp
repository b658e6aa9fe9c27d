// A libxemba.so.1 that does nothing but answer and fill: a sweep of any count is filled with one
// level, so that a benchmark of the calls' transport times the transport, not a measurement.
#include "xemba.h"

namespace {

// The points of every sweep: 2^24, the longest trace the benchmarks take.
constexpr int32_t kPoints = 1 << 24;

void Fill(double* levels, int32_t count) {
    for (int32_t k = 0; k < count; ++k) levels[k] = -50.0;
}

}  // namespace

extern "C" {

int32_t XEMBA_Initialize(void) {
    return 0;
}

int32_t XEMBA_SetTGFreqAtten(double, int32_t) {
    return 0;
}

int32_t XEMBA_Configure(double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}

int32_t XEMBA_GetSlowSweepCount(double, double, int32_t, int32_t) {
    return kPoints;
}

int32_t XEMBA_GetSlowSweep(double* trace, double, double, int32_t* pointCount, int32_t, int32_t,
                           int32_t, int32_t) {
    Fill(trace, *pointCount);
    return 0;
}

int32_t XEMBA_GetFastSweepCount(double, double, int32_t) {
    return kPoints;
}

int32_t XEMBA_GetFastSweep(double* trace, double, double, int32_t* pointCount, int32_t, int32_t,
                           int32_t) {
    Fill(trace, *pointCount);
    return 0;
}

int32_t XEMBA_Reset(void) {
    return 0;
}

int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double*, int32_t sampleCount,
                              int32_t) {
    for (int32_t k = 0; k < sampleCount; ++k) iSamples[k] = qSamples[k] = 0;
    return 0;
}

int32_t XEMBA_ProcTGSweep(double* levels, double, double, int32_t points, int32_t, double,
                          int32_t) {
    Fill(levels, points);
    return 0;
}

}  // extern "C"
