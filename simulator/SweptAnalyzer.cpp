#include "SweptAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "Decibels.h"

namespace xemba_sim {
namespace {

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
    plan_.Prepare(geometry, points);
    const FlatTopWindow& window = spectrum_.Window(fftSize);
    blockBins_.resize(static_cast<size_t>(KeptBins(geometry) * kBlockFrames));
    int32_t clipped = 0;
    for (int32_t step = 0; step < plan_.Steps(); ++step) {
        const int32_t first = plan_.StepFirst(step);
        const int32_t last = plan_.StepFirst(step + 1);
        const double centerHz = geometry.StepCenterHz(step);
        const bool synthesised = receiver_.HasToneWithin(centerHz, share.halfWidthHz);
        const bool binNoise = PlanBinNoise(geometry, centerHz, !synthesised, share);
        powerSums_.assign(static_cast<size_t>(last - first), 0.0);
        for (int32_t taken = 0; taken < frames; taken += kBlockFrames) {
            const int32_t block = std::min(kBlockFrames, frames - taken);
            if (unitBinNoise_ && block == kBlockFrames) {
                // Nothing but white noise: the block is standard normals, bin by bin and frame by
                // frame, as AddBinNoise lays them, and the noise's power scales the points' sums.
                context_.random.StandardNormals(reinterpret_cast<double*>(blockBins_.data()),
                                                2 * blockBins_.size());
                for (int32_t frame = 0; frame < block; ++frame) {
                    context_.clockS += fftSize / sampleRateHz;
                }
                AccumulatePoints(window, first, last);
                continue;
            }
            // A short block's missing frames stay zero and add no power.
            std::fill(blockBins_.begin(), blockBins_.end(), std::complex<double>(0.0, 0.0));
            for (int32_t frame = 0; frame < block; ++frame) {
                if (synthesised) {
                    std::complex<double>* samples = spectrum_.Frame(fftSize);
                    receiver_.Capture(samples, fftSize, centerHz, sampleRateHz, inIf,
                                      share.jitterReachHz);
                    receiver_.AddWhiteNoise(samples, fftSize, centerHz, sampleRateHz);
                    clipped += receiver_.Clip(samples, fftSize);
                    spectrum_.PlainSpectrum(fftSize, LowestBin(geometry), KeptBins(geometry),
                                            blockBins_.data() + frame, kBlockFrames);
                }
                context_.clockS += fftSize / sampleRateHz;
            }
            if (binNoise) {
                AddBinNoise(block);
            }
            AccumulatePoints(window, first, last);
        }
        PowersToDbm(powerSums_.data(), powerSums_.size(), binNoiseScale_ / frames,
                    levelsDbm + static_cast<size_t>(first));
    }
    return receiver_.MixerOverloaded() || clipped > 0;
}

bool SweptAnalyzer::PlanBinNoise(const SweepGeometry& geometry, double centerHz,
                                 bool withThermalNoise, const SkirtShare& share) {
    // Skirts a million times below the floor leave it as it is.
    constexpr double kNegligibleSkirt = 1e-6;
    const double binHz = geometry.BinHz();
    const double floorMwPerHz = context_.NoiseDensityMwPerHz(centerHz);
    const double thermalMwPerHz = withThermalNoise ? floorMwPerHz : 0.0;
    const auto bins = static_cast<size_t>(KeptBins(geometry));
    const double reachHz = (0.5 * static_cast<double>(bins) + 1.0) * binHz;
    binNoiseSigma_.resize(bins);
    unitBinNoise_ = false;
    binNoiseScale_ = 1.0;
    if (receiver_.MostSkirtDensityMwPerHz(centerHz, share, reachHz) <
        kNegligibleSkirt * floorMwPerHz) {
        if (!withThermalNoise) {
            return false;
        }
        // White noise alone: standard normals on the bins, their power scaled once per point.
        std::fill(binNoiseSigma_.begin(), binNoiseSigma_.end(), 1.0);
        unitBinNoise_ = true;
        binNoiseScale_ = 0.5 * thermalMwPerHz * binHz;
        return true;
    }
    for (size_t i = 0; i < bins; ++i) {
        const double frequencyHz =
            centerHz + (static_cast<double>(i) + LowestBin(geometry)) * binHz;
        const double powerMw =
            (thermalMwPerHz + receiver_.SkirtDensityMwPerHz(frequencyHz, centerHz, share)) * binHz;
        binNoiseSigma_[i] = std::sqrt(0.5 * powerMw);
    }
    return true;
}

void SweptAnalyzer::AddBinNoise(int32_t frames) {
    // A bin's frames are its block's first doubles, real and imaginary parts side by side, and
    // take as many normals in a row.
    const auto perBin = static_cast<size_t>(2 * frames);
    normals_.resize(binNoiseSigma_.size() * perBin);
    context_.random.StandardNormals(normals_.data(), normals_.size());
    auto* bins = reinterpret_cast<double*>(blockBins_.data());
    for (size_t i = 0; i < binNoiseSigma_.size(); ++i) {
        double* bin = bins + i * 2 * kBlockFrames;
        const double* normals = normals_.data() + i * perBin;
        for (size_t j = 0; j < perBin; ++j) {
            bin[j] += binNoiseSigma_[i] * normals[j];
        }
    }
}

void SweptAnalyzer::AccumulatePoints(const FlatTopWindow& window, int32_t first, int32_t last) {
    AccumulateBlockPower(window, plan_, first, last,
                         reinterpret_cast<const double*>(blockBins_.data()), powerSums_.data());
}

}  // namespace xemba_sim
