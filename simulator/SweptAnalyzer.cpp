#include "SweptAnalyzer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace xemba_sim {
namespace {

constexpr int32_t kTapsBelow = FlatTopWindow::kTapsBelow;

// The step's lowest bin kept, counted from its center.
int32_t LowestBin(const SweepGeometry& geometry) {
    return -geometry.KeptHalfWidthBins();
}

int32_t KeptBins(const SweepGeometry& geometry) {
    return 2 * geometry.KeptHalfWidthBins();
}

// The LO's jitter carries each skirt as far as it can without folding back onto the bins the step
// keeps: a tone half the sample rate from the LO and its jitter's furthest content stay within
// the sample rate less the kept half-width. Beyond, the bins carry the skirts.
SkirtShare StepSkirtShare(const SweepGeometry& geometry) {
    const int32_t jitterBins = std::max(1, geometry.FftSize() / 2 - geometry.KeptHalfWidthBins());
    return {0.5 * geometry.SampleRateHz(), (jitterBins - 0.5) * geometry.BinHz(), geometry.BinHz()};
}

double ToDbm(double powerMw) {
    return 10.0 * std::log10(std::max(powerMw, 1e-30));
}

}  // namespace

bool SweptAnalyzer::Measure(const SweepGeometry& geometry, int32_t frames, int32_t points,
                            double* levelsDbm) {
    const int32_t fftSize = geometry.FftSize();
    const double sampleRateHz = geometry.SampleRateHz();
    const SkirtShare share = StepSkirtShare(geometry);
    // The IF filter is ideal: it passes half the sample rate either side of the LO and nothing
    // beyond, so nothing folds back at the sample rate.
    const auto inIf = [&share](double offsetHz) {
        return std::abs(offsetHz) < share.halfWidthHz ? 1.0 : 0.0;
    };
    bins_.resize(static_cast<size_t>(KeptBins(geometry)));
    int32_t clipped = 0;
    int32_t first = 0;
    for (int32_t step = 0; step < geometry.Steps(points); ++step) {
        int32_t last = first;
        while (last < points && geometry.StepOf(last) == step) {
            ++last;
        }
        PlanPoints(geometry, step, first, last);
        const double centerHz = geometry.StepCenterHz(step);
        const bool synthesised = receiver_.HasToneWithin(centerHz, share.halfWidthHz);
        const bool binNoise = PlanBinNoise(geometry, centerHz, !synthesised, share);
        for (int32_t frame = 0; frame < frames; ++frame) {
            if (synthesised) {
                std::complex<double>* samples = spectrum_.Frame(fftSize);
                receiver_.Capture(samples, fftSize, centerHz, sampleRateHz, inIf,
                                  share.jitterReachHz);
                receiver_.AddWhiteNoise(samples, fftSize, centerHz, sampleRateHz);
                clipped += receiver_.Clip(samples, fftSize);
                spectrum_.PlainSpectrum(fftSize, LowestBin(geometry), KeptBins(geometry),
                                        bins_.data());
            } else {
                std::fill(bins_.begin(), bins_.end(), std::complex<double>(0.0, 0.0));
            }
            if (binNoise) {
                AddBinNoise();
            }
            AccumulatePoints();
            context_.clockS += fftSize / sampleRateHz;
        }
        for (size_t p = 0; p < powerSums_.size(); ++p) {
            levelsDbm[static_cast<size_t>(first) + p] = ToDbm(powerSums_[p] / frames);
        }
        first = last;
    }
    return receiver_.MixerOverloaded() || clipped > 0;
}

void SweptAnalyzer::PlanPoints(const SweepGeometry& geometry, int32_t step, int32_t first,
                               int32_t last) {
    const FlatTopWindow& window = spectrum_.Window(geometry.FftSize());
    const auto count = static_cast<size_t>(last - first);
    pointFirstBin_.resize(count);
    pointTaps_.resize(count);
    powerSums_.assign(count, 0.0);
    for (size_t p = 0; p < count; ++p) {
        const double offsetBins =
            geometry.PointBins(first + static_cast<int32_t>(p)) - geometry.StepCenterBin(step);
        const double below = std::floor(offsetBins);
        pointFirstBin_[p] = static_cast<int32_t>(below) - kTapsBelow - LowestBin(geometry);
        pointTaps_[p] = window.TapsAt(offsetBins - below);
    }
}

bool SweptAnalyzer::PlanBinNoise(const SweepGeometry& geometry, double centerHz,
                                 bool withThermalNoise, const SkirtShare& share) {
    // Skirts a million times below the floor leave it as it is.
    constexpr double kNegligibleSkirt = 1e-6;
    const double binHz = geometry.BinHz();
    const double floorMwPerHz = context_.NoiseDensityMwPerHz(centerHz);
    const double thermalMwPerHz = withThermalNoise ? floorMwPerHz : 0.0;
    const double reachHz = (0.5 * static_cast<double>(bins_.size()) + 1.0) * binHz;
    binNoiseSigma_.resize(bins_.size());
    if (receiver_.MostSkirtDensityMwPerHz(centerHz, share, reachHz) <
        kNegligibleSkirt * floorMwPerHz) {
        std::fill(binNoiseSigma_.begin(), binNoiseSigma_.end(),
                  std::sqrt(0.5 * thermalMwPerHz * binHz));
        return withThermalNoise;
    }
    for (size_t i = 0; i < binNoiseSigma_.size(); ++i) {
        const double frequencyHz =
            centerHz + (static_cast<double>(i) + LowestBin(geometry)) * binHz;
        const double powerMw =
            (thermalMwPerHz + receiver_.SkirtDensityMwPerHz(frequencyHz, centerHz, share)) * binHz;
        binNoiseSigma_[i] = std::sqrt(0.5 * powerMw);
    }
    return true;
}

void SweptAnalyzer::AddBinNoise() {
    normals_.resize(bins_.size());
    context_.random.ComplexNormals(normals_.data(), normals_.size());
    for (size_t i = 0; i < bins_.size(); ++i) {
        bins_[i] += binNoiseSigma_[i] * normals_[i];
    }
}

void SweptAnalyzer::AccumulatePoints() {
    // A bin's real and imaginary parts side by side, as one vector register holds them; four
    // partial sums, so that the additions need not wait for one another.
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));
    for (size_t p = 0; p < powerSums_.size(); ++p) {
        const std::complex<double>* bins = bins_.data() + pointFirstBin_[p];
        const FlatTopWindow::Taps& taps = pointTaps_[p];
        std::array<Pair, 4> sums{};
        for (size_t i = 0; i < taps.size(); i += sums.size()) {
            for (size_t lane = 0; lane < sums.size(); ++lane) {
                Pair bin;
                std::memcpy(&bin, &bins[i + lane], sizeof bin);
                sums[lane] += taps[i + lane] * bin;
            }
        }
        const Pair sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
        powerSums_[p] += sum[0] * sum[0] + sum[1] * sum[1];
    }
}

}  // namespace xemba_sim
