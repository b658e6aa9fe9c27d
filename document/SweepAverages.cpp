/*
 * Lowers the averages as the FFT grows: 4096 gives 4.
 */
#include "SweepAverages.h"

#include <algorithm>

int32_t SlowSweepAverages(int32_t fftSize) {
    if (fftSize <= 1024) return 16;
    return std::max(16384 / fftSize, 1);
}
