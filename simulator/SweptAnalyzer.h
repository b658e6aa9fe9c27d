// Takes a planned sweep step by step, each point read at its own frequency. A step's frames give
// the plain spectrum on its bins, and the flat-top window's taps read each of the step's points
// from it. A step whose IF holds a tone takes it as hardware does: time samples of the tones and
// noise through the mixer and the ADC, then the FFT. A step with nothing but noise draws its bins
// in the frequency domain: the plain spectrum of white noise is one independent complex normal
// per bin, and the same taps then give the points the same statistics, and the same correlation
// between neighbours, as an FFT of time samples would, at a fraction of the cost. That is what
// makes a full-band sweep fast.
#ifndef SWEEPDEMO_SIMULATOR_SWEPTANALYZER_H
#define SWEEPDEMO_SIMULATOR_SWEPTANALYZER_H

#include <complex>
#include <cstdint>
#include <vector>

#include "BlockPower.h"
#include "FlatTopWindow.h"
#include "MeasurementContext.h"
#include "PowerSpectrumEstimator.h"
#include "Receiver.h"
#include "SweepGeometry.h"
#include "SweepPlan.h"

namespace xemba_sim {

class SweptAnalyzer {
public:
    SweptAnalyzer(const MeasurementContext& context, PowerSpectrumEstimator& spectrum,
                  SweepPlan& plan)
        : m_context(context), m_spectrum(spectrum), m_plan(plan), m_receiver(context) {}

    // Fills levelsDbm with the first `points` levels of the sweep (at most geometry.Points()),
    // each the power at the point's frequency of `frames` FFT frames averaged. Returns true when
    // the front end was overloaded: the mixer compressed or the ADC clipped.
    bool Measure(const SweepGeometry& geometry, int32_t frames, int32_t points, double* levelsDbm);

private:
    // The noise each of the step's bins gets in the frequency domain: the phase-noise skirts
    // beyond the jitter's reach, and the thermal noise when no time samples carry it. Kept as the
    // standard deviation of a bin's real and imaginary parts (1 when white noise alone fills them,
    // its power then in m_binNoiseScale); false when there is none.
    bool PlanBinNoise(const SweepGeometry& geometry, double centerHz, bool withThermalNoise,
                      const SkirtShare& share);
    // Adds the bins' noise to the block's first `frames` frames.
    void AddBinNoise(int32_t frames);
    // Draws a whole block of white noise of unit variance on the step's kept bins and adds the
    // power of points first .. last - 1 in its frames to m_powerSums, in single precision.
    void AccumulateWhiteNoise(const FlatTopWindow& window, int32_t first, int32_t last);
    // Adds the power of points first .. last - 1 in the block's frames to m_powerSums.
    void AccumulatePoints(const FlatTopWindow& window, int32_t first, int32_t last);

    MeasurementContext m_context;
    PowerSpectrumEstimator& m_spectrum;
    SweepPlan& m_plan;
    Receiver m_receiver;
    // The step's kept bins, KeptHalfWidthBins() either side of its center, each the block's
    // frames side by side, so that one pass of a point's taps reads them all.
    std::vector<std::complex<double>> m_blockBins;
    std::vector<double> m_binNoiseSigma;
    // The step's bins hold white noise alone, drawn as standard normals; m_binNoiseScale is the
    // power of a bin's real or imaginary part, by which its points' sums are scaled (1 for others).
    bool m_unitBinNoise = false;
    double m_binNoiseScale = 1.0;
    std::vector<double> m_normals;
    std::vector<float> m_noiseBins;
    std::vector<double> m_powerSums;
};

}  // namespace xemba_sim

#endif
