// The traces the benchmarks draw, written in place so that no copy of them is made: smooth (a
// carrier over a gentle floor), noisy (a noise floor with a few carriers, the common case of a
// wide sweep), gappy (noisy, with a lost point every 97) and NaN runs (noisy, with runs of lost
// points at random places and one long gap).
#ifndef SWEEPDEMO_BENCH_TRACESHAPES_H
#define SWEEPDEMO_BENCH_TRACESHAPES_H

#include <cstdint>

void FillSmoothTrace(double* values, int32_t count);
void FillNoisyTrace(double* values, int32_t count);
void FillGappyTrace(double* values, int32_t count);
void FillNaNRunsTrace(double* values, int32_t count);

#endif
