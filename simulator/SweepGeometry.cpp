#include "SweepGeometry.h"

#include <algorithm>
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
    double intervals = std::floor((stopHz - startHz) / binHz + 1e-9);
    if (intervals + 1.0 > kMaxSweepPoints) {
        return kTooManyPoints;
    }
    if (intervals == 0.0 && stopHz > startHz) {
        intervals = 1.0;  // the stop is a point of its own, however close
    }
    geometry.m_startHz = startHz;
    geometry.m_sampleRateHz = mode.sampleRateHz;
    geometry.m_fftSize = fftSize;
    geometry.m_points = static_cast<int32_t>(intervals) + 1;
    geometry.m_spacingBins = intervals > 0.0 ? (stopHz - startHz) / intervals / binHz : 0.0;
    return kOk;
}

int32_t SweepGeometry::UsableBins() const {
    // A point lies at most half the step's width from the step's center, and the tones within
    // the main lobe about it must lie inside the IF, the sample rate wide: no more than
    // fftSize - 2 * kMainLobeBins bins.
    return std::min(m_fftSize / 2, m_fftSize - 2 * FlatTopWindow::kMainLobeBins);
}

int32_t SweepGeometry::Steps(int32_t points) const {
    return points <= 0 ? 0 : StepOf(points - 1) + 1;
}

int32_t SweepGeometry::StepOf(int32_t point) const {
    return static_cast<int32_t>(std::floor(PointBins(point) / UsableBins()));
}

double SweepGeometry::ModelledTimeS(int32_t frames) const {
    return Steps(m_points) * (kSettleS + frames * m_fftSize / m_sampleRateHz);
}

}  // namespace xemba_sim
