#include "SweptAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "FlatTopWindow.h"

namespace xemba_sim {
namespace {

constexpr int32_t kKernelHalfWidth = FlatTopWindow::kBinKernelHalfWidth;

double ToDbm(double powerMw) {
    return 10.0 * std::log10(std::max(powerMw, 1e-30));
}

}  // namespace

bool SweptAnalyzer::Measure(const SweepGeometry& geometry, int32_t frames, int32_t points,
                            double* levelsDbm) {
    const int32_t usable = geometry.UsableBins();
    const int32_t fftSize = geometry.FftSize();
    const double sampleRateHz = geometry.SampleRateHz();
    const double halfIfHz = 0.5 * sampleRateHz;
    // The IF filter passes half the sample rate either side; the window's sidelobes keep a tone
    // beyond that out of the reported bins anyway.
    const auto inIf = [halfIfHz](double offsetHz) {
        return std::abs(offsetHz) < halfIfHz ? 1.0 : 0.0;
    };
    std::fill(levelsDbm, levelsDbm + points, 0.0);  // powers in mW until the end
    int32_t clipped = 0;
    for (int32_t step = 0; step < geometry.Steps(points); ++step) {
        const int32_t j0 = geometry.FirstBin() + step * usable;
        const double centerHz = geometry.StepCenterHz(step);
        const bool synthesised = receiver_.HasToneWithin(centerHz, halfIfHz);
        const bool binNoise = PlanBinNoise(geometry, centerHz, !synthesised);
        powerSums_.assign(static_cast<size_t>(usable), 0.0);
        for (int32_t frame = 0; frame < frames; ++frame) {
            if (binNoise) {
                DrawBinNoise(usable);
            }
            if (synthesised) {
                std::complex<double>* samples = spectrum_.Frame(fftSize);
                receiver_.Capture(samples, fftSize, centerHz, sampleRateHz, inIf);
                clipped += receiver_.Clip(samples, fftSize);
                spectrum_.AccumulateFrame(fftSize, geometry.FirstUsableBin(), usable,
                                          binNoise ? binNoise_.data() : nullptr, powerSums_.data());
            } else {
                for (size_t j = 0; j < powerSums_.size(); ++j) {
                    powerSums_[j] += std::norm(binNoise_[j]);
                }
            }
            context_.clockS += fftSize / sampleRateHz;
        }
        for (double& sum : powerSums_) {
            sum /= frames;
        }
        Detect(geometry, j0, points, levelsDbm);
    }
    std::transform(levelsDbm, levelsDbm + points, levelsDbm, ToDbm);
    return receiver_.MixerOverloaded() || clipped > 0;
}

bool SweptAnalyzer::PlanBinNoise(const SweepGeometry& geometry, double centerHz,
                                 bool withThermalNoise) {
    const int32_t usable = geometry.UsableBins();
    const double binHz = geometry.BinHz();
    const double halfIfHz = 0.5 * geometry.SampleRateHz();
    const double thermalMwPerHz = withThermalNoise ? context_.NoiseDensityMwPerHz(centerHz) : 0.0;
    binNoiseSigma_.resize(static_cast<size_t>(usable + 2 * kKernelHalfWidth));
    bool any = false;
    for (size_t i = 0; i < binNoiseSigma_.size(); ++i) {
        const double offsetBins = static_cast<double>(i) - kKernelHalfWidth - usable / 2;
        const double frequencyHz = centerHz + offsetBins * binHz;
        const double powerMw =
            (thermalMwPerHz + receiver_.SkirtDensityMwPerHz(frequencyHz, centerHz, halfIfHz)) *
            binHz;
        binNoiseSigma_[i] = std::sqrt(0.5 * powerMw);
        any = any || powerMw > 0.0;
    }
    return any;
}

void SweptAnalyzer::DrawBinNoise(int32_t count) {
    static const FlatTopWindow::BinKernelTaps kKernel = FlatTopWindow::BinKernel();
    // The plain spectrum of white noise: one independent complex normal per bin, scaled to its
    // own density so a skirt keeps its slope. The window convolves the bins with its kernel.
    plainNoise_.resize(binNoiseSigma_.size());
    for (size_t i = 0; i < plainNoise_.size(); ++i) {
        plainNoise_[i] = context_.random.ScaledComplexNormal(binNoiseSigma_[i]);
    }
    binNoise_.resize(static_cast<size_t>(count));
    for (size_t j = 0; j < binNoise_.size(); ++j) {
        std::complex<double> sum = 0.0;
        for (size_t t = 0; t < kKernel.size(); ++t) {
            sum += kKernel[t] * plainNoise_[j + t];
        }
        binNoise_[j] = sum;
    }
}

void SweptAnalyzer::Detect(const SweepGeometry& geometry, int32_t j0, int32_t points,
                           double* powersMw) const {
    const int32_t usable = static_cast<int32_t>(powerSums_.size());
    for (int32_t j = 0; j < usable; ++j) {
        const int32_t point = geometry.PointOfBin(j0 + j);
        if (point >= 0 && point < points) {
            powersMw[point] = std::max(powersMw[point], powerSums_[static_cast<size_t>(j)]);
        }
    }
    // Points less than a bin apart can have buckets without a bin: they show their nearest one.
    if (geometry.SpacingBins() < 1.0) {
        for (int32_t point = 0; point < points; ++point) {
            const int32_t bin = geometry.NearestBin(point) - j0;
            if (bin >= 0 && bin < usable) {
                powersMw[point] = std::max(powersMw[point], powerSums_[static_cast<size_t>(bin)]);
            }
        }
    }
}

}  // namespace xemba_sim
