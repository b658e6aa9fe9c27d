// Takes a planned sweep step by step. A step whose IF holds a tone is measured as hardware
// measures it: time samples of the tones and noise through the mixer and the ADC, flat-top
// window, FFT, frames averaged. A step with nothing but noise draws its bins in the frequency
// domain: white noise there is independent from bin to bin, and the window's 13-tap kernel gives
// the bins the same statistics, and the same correlation between neighbours, as the FFT would,
// at a fraction of the cost. That is what makes a full-band sweep fast.
#ifndef SWEEPDEMO_SIMULATOR_SWEPTANALYZER_H
#define SWEEPDEMO_SIMULATOR_SWEPTANALYZER_H

#include <complex>
#include <cstdint>
#include <vector>

#include "MeasurementContext.h"
#include "PowerSpectrumEstimator.h"
#include "Receiver.h"
#include "SweepGeometry.h"

namespace xemba_sim {

class SweptAnalyzer {
public:
    SweptAnalyzer(const MeasurementContext& context, PowerSpectrumEstimator& spectrum)
        : context_(context), spectrum_(spectrum), receiver_(context) {}

    // Fills levelsDbm with the first `points` levels of the sweep (at most geometry.Points()),
    // each the peak of its bucket's bins, every bin the power of `frames` FFT frames averaged.
    // Returns true when the front end was overloaded: the mixer compressed or the ADC clipped.
    bool Measure(const SweepGeometry& geometry, int32_t frames, int32_t points, double* levelsDbm);

private:
    // The noise each bin of the step gets in the frequency domain, from bin j0 - 6 on: the
    // phase-noise skirts of the tones outside the IF, and the thermal noise when no time samples
    // carry it. Kept as the standard deviation of a bin's real and imaginary parts.
    bool PlanBinNoise(const SweepGeometry& geometry, double centerHz, bool withThermalNoise);
    void DrawBinNoise(int32_t count);
    // Folds the step's averaged bins, from bin j0 on, into the points whose buckets hold them.
    void Detect(const SweepGeometry& geometry, int32_t j0, int32_t points, double* powersMw) const;

    MeasurementContext context_;
    PowerSpectrumEstimator& spectrum_;
    Receiver receiver_;
    std::vector<double> binNoiseSigma_;
    std::vector<std::complex<double>> plainNoise_;
    std::vector<std::complex<double>> binNoise_;
    std::vector<double> powerSums_;
};

}  // namespace xemba_sim

#endif
