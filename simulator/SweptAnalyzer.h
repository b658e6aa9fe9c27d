// Takes a planned sweep step by step. A step whose IF holds the carrier is measured as hardware
// measures it: time samples of carrier and noise, flat-top window, FFT, frames averaged. A step
// with nothing but noise gets each bin's averaged power drawn from the distribution that the
// same processing would give, which is what makes a full-band sweep fast.
#ifndef SWEEPDEMO_SIMULATOR_SWEPTANALYZER_H
#define SWEEPDEMO_SIMULATOR_SWEPTANALYZER_H

#include <cstdint>

#include "MeasurementContext.h"
#include "PowerSpectrumEstimator.h"
#include "SweepGeometry.h"

namespace xemba_sim {

class SweptAnalyzer {
public:
    SweptAnalyzer(const MeasurementContext& context, PowerSpectrumEstimator& spectrum)
        : context_(context), spectrum_(spectrum) {}

    // Fills levelsDbm with the first `points` levels of the sweep (at most geometry.Points()),
    // each the power of `frames` FFT frames averaged.
    void Measure(const SweepGeometry& geometry, int32_t frames, int32_t points, double* levelsDbm);

private:
    void MeasureCarrierStep(const SweepGeometry& geometry, double centerHz, int32_t frames,
                            int32_t count, double* levelsDbm);
    void DrawNoiseStep(const SweepGeometry& geometry, double centerHz, int32_t frames,
                       int32_t count, double* levelsDbm);

    MeasurementContext context_;
    PowerSpectrumEstimator& spectrum_;
};

}  // namespace xemba_sim

#endif
