#include "SweptAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace xemba_sim {
namespace {

double ToDbm(double powerMw) {
    return 10.0 * std::log10(std::max(powerMw, 1e-30));
}

}  // namespace

void SweptAnalyzer::Measure(const SweepGeometry& geometry, int32_t frames, int32_t points,
                            double* levelsDbm) {
    const int32_t usable = geometry.UsableBins();
    const double halfIfHz = 0.5 * geometry.SampleRateHz();
    for (int32_t first = 0, step = 0; first < points; first += usable, ++step) {
        const int32_t count = std::min(usable, points - first);
        const double centerHz = geometry.StepCenterHz(step);
        // The IF filter passes half the sample rate either side; the window's sidelobes keep a
        // carrier beyond that out of the reported bins anyway.
        if (std::abs(context_.carrier.FrequencyHz() - centerHz) < halfIfHz) {
            MeasureCarrierStep(geometry, centerHz, frames, count, levelsDbm + first);
        } else {
            DrawNoiseStep(geometry, centerHz, frames, count, levelsDbm + first);
        }
    }
}

void SweptAnalyzer::MeasureCarrierStep(const SweepGeometry& geometry, double centerHz,
                                       int32_t frames, int32_t count, double* levelsDbm) {
    const int32_t fftSize = geometry.FftSize();
    const double sampleRateHz = geometry.SampleRateHz();
    const double noisePerSampleMw = context_.NoiseDensityMwPerHz(centerHz) * sampleRateHz;
    std::vector<double> powerSums(static_cast<size_t>(count), 0.0);
    for (int32_t frame = 0; frame < frames; ++frame) {
        std::complex<double>* samples = spectrum_.Frame(fftSize);
        for (int32_t n = 0; n < fftSize; ++n) {
            samples[n] = context_.random.ComplexNormal(noisePerSampleMw);
        }
        context_.carrier.AddTo(samples, fftSize, centerHz, sampleRateHz, context_.clockS, 1.0);
        context_.clockS += fftSize / sampleRateHz;
        spectrum_.AccumulateFrame(fftSize, geometry.FirstUsableBin(), count, powerSums.data());
    }
    for (int32_t j = 0; j < count; ++j) {
        levelsDbm[j] = ToDbm(powerSums[static_cast<size_t>(j)] / frames);
    }
}

void SweptAnalyzer::DrawNoiseStep(const SweepGeometry& geometry, double centerHz, int32_t frames,
                                  int32_t count, double* levelsDbm) {
    // White noise through the window: each bin's power is exponential with a mean of the noise
    // density times the window's noise bandwidth; averaging frames makes it gamma distributed.
    const double binNoiseMw = context_.NoiseDensityMwPerHz(centerHz) * geometry.BinHz() *
                              spectrum_.NoiseBandwidthBins(geometry.FftSize());
    for (int32_t j = 0; j < count; ++j) {
        levelsDbm[j] = ToDbm(binNoiseMw * context_.random.AveragedExponential(frames));
    }
    context_.clockS += frames * geometry.FftSize() / geometry.SampleRateHz();
}

}  // namespace xemba_sim
