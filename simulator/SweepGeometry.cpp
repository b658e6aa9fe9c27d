#include "SweepGeometry.h"

#include <cmath>

#include "InstrumentLimits.h"
#include "ResultCode.h"

namespace xemba_sim {

int32_t SweepGeometry::Plan(const SweepMode& mode, double startHz, double stopHz, int32_t fftSize,
                            SweepGeometry& geometry) {
    if (fftSize < mode.minFftSize || fftSize > mode.maxFftSize || (fftSize & (fftSize - 1)) != 0) {
        return kBadFftSize;
    }
    if (!IsTunable(startHz) || !IsTunable(stopHz) || startHz > stopHz) {
        return kBadFrequency;
    }
    const double binHz = mode.sampleRateHz / fftSize;
    // The small allowance keeps a span of an exact number of bins from losing its last point to
    // rounding.
    const double intervals = std::floor((stopHz - startHz) / binHz + 1e-9);
    if (intervals + 1.0 > kMaxSweepPoints) {
        return kTooManyPoints;
    }
    geometry.startHz_ = startHz;
    geometry.sampleRateHz_ = mode.sampleRateHz;
    geometry.fftSize_ = fftSize;
    geometry.points_ = static_cast<int32_t>(intervals) + 1;
    return kOk;
}

double SweepGeometry::StepCenterHz(int32_t step) const {
    // The first usable bin lies this many bins below the center; FFT sizes are powers of two.
    const int32_t binsBelowCenter = fftSize_ / 2 - FirstUsableBin();
    const double firstPoint = static_cast<double>(step) * UsableBins();
    return startHz_ + (firstPoint + binsBelowCenter) * BinHz();
}

}  // namespace xemba_sim
