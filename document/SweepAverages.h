// How many spectra the slow sweep averages at each step.
#ifndef SWEEPDEMO_DOCUMENT_SWEEPAVERAGES_H
#define SWEEPDEMO_DOCUMENT_SWEEPAVERAGES_H

#include <cstdint>

// 16 up to FFT size 1024, then 16384 / size, at least 1, so that FFT size times the averages
// never exceeds 16384.
int32_t SlowSweepAverages(int32_t fftSize);

#endif
