#include "SweptAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "Decibels.h"
#include "NoisePower.h"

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
    m_plan.Prepare(geometry, points);
    const FlatTopWindow& window = m_spectrum.Window(fftSize);
    m_blockBins.resize(static_cast<size_t>(KeptBins(geometry) * kBlockFrames));
    int32_t clipped = 0;
    for (int32_t step = 0; step < m_plan.Steps(); ++step) {
        const int32_t first = m_plan.StepFirst(step);
        const int32_t last = m_plan.StepFirst(step + 1);
        const double centerHz = geometry.StepCenterHz(step);
        const bool synthesised = m_receiver.HasToneWithin(centerHz, share.halfWidthHz);
        const bool binNoise = PlanBinNoise(geometry, centerHz, !synthesised, share);
        m_powerSums.assign(static_cast<size_t>(last - first), 0.0);
        for (int32_t taken = 0; taken < frames; taken += kBlockFrames) {
            const int32_t block = std::min(kBlockFrames, frames - taken);
            if (m_unitBinNoise && block == kBlockFrames) {
                // Nothing but white noise: the block is standard normals, bin by bin and frame by
                // frame, as AddBinNoise lays them, and the noise's power scales the points' sums.
                AccumulateWhiteNoise(window, first, last);
                for (int32_t frame = 0; frame < block; ++frame) {
                    m_context.clockS += fftSize / sampleRateHz;
                }
                continue;
            }
            // A short block's missing frames stay zero and add no power.
            std::fill(m_blockBins.begin(), m_blockBins.end(), std::complex<double>(0.0, 0.0));
            for (int32_t frame = 0; frame < block; ++frame) {
                if (synthesised) {
                    std::complex<double>* samples = m_spectrum.Frame(fftSize);
                    m_receiver.Capture(samples, fftSize, centerHz, sampleRateHz, inIf,
                                      share.jitterReachHz);
                    m_receiver.AddWhiteNoise(samples, fftSize, centerHz, sampleRateHz);
                    clipped += m_receiver.Clip(samples, fftSize);
                    m_spectrum.PlainSpectrum(fftSize, LowestBin(geometry), KeptBins(geometry),
                                            m_blockBins.data() + frame, kBlockFrames);
                }
                m_context.clockS += fftSize / sampleRateHz;
            }
            if (binNoise) {
                AddBinNoise(block);
            }
            AccumulatePoints(window, first, last);
        }
        PowersToDbm(m_powerSums.data(), m_powerSums.size(), m_binNoiseScale / frames,
                    levelsDbm + static_cast<size_t>(first));
    }
    return m_receiver.MixerOverloaded() || clipped > 0;
}

bool SweptAnalyzer::PlanBinNoise(const SweepGeometry& geometry, double centerHz,
                                 bool withThermalNoise, const SkirtShare& share) {
    // Skirts a million times below the floor leave it as it is.
    constexpr double kNegligibleSkirt = 1e-6;
    const double binHz = geometry.BinHz();
    const double floorMwPerHz = m_context.NoiseDensityMwPerHz(centerHz);
    const double thermalMwPerHz = withThermalNoise ? floorMwPerHz : 0.0;
    const auto bins = static_cast<size_t>(KeptBins(geometry));
    const double reachHz = (0.5 * static_cast<double>(bins) + 1.0) * binHz;
    m_binNoiseSigma.resize(bins);
    m_unitBinNoise = false;
    m_binNoiseScale = 1.0;
    if (m_receiver.MostSkirtDensityMwPerHz(centerHz, share, reachHz) <
        kNegligibleSkirt * floorMwPerHz) {
        if (!withThermalNoise) {
            return false;
        }
        // White noise alone: standard normals on the bins, their power scaled once per point.
        std::fill(m_binNoiseSigma.begin(), m_binNoiseSigma.end(), 1.0);
        m_unitBinNoise = true;
        m_binNoiseScale = 0.5 * thermalMwPerHz * binHz;
        return true;
    }
    for (size_t i = 0; i < bins; ++i) {
        const double frequencyHz =
            centerHz + (static_cast<double>(i) + LowestBin(geometry)) * binHz;
        const double powerMw =
            (thermalMwPerHz + m_receiver.SkirtDensityMwPerHz(frequencyHz, centerHz, share)) * binHz;
        m_binNoiseSigma[i] = std::sqrt(0.5 * powerMw);
    }
    return true;
}

void SweptAnalyzer::AddBinNoise(int32_t frames) {
    // A bin's frames are its block's first doubles, real and imaginary parts side by side, and
    // take as many normals in a row.
    const auto perBin = static_cast<size_t>(2 * frames);
    m_normals.resize(m_binNoiseSigma.size() * perBin);
    m_context.random.StandardNormals(m_normals.data(), m_normals.size());
    auto* bins = reinterpret_cast<double*>(m_blockBins.data());
    for (size_t i = 0; i < m_binNoiseSigma.size(); ++i) {
        double* bin = bins + i * 2 * kBlockFrames;
        const double* normals = m_normals.data() + i * perBin;
        for (size_t j = 0; j < perBin; ++j) {
            bin[j] += m_binNoiseSigma[i] * normals[j];
        }
    }
}

void SweptAnalyzer::AccumulateWhiteNoise(const FlatTopWindow& window, int32_t first, int32_t last) {
    // Normals side by side are independent alike, so the block takes them in the order its rows
    // lay the bins out.
    m_noiseBins.resize(2 * m_blockBins.size());
    m_context.random.StandardNormals(m_noiseBins.data(), m_noiseBins.size());
    AccumulateNoisePower(window, m_plan, first, last, m_noiseBins.data(),
                         static_cast<int32_t>(m_blockBins.size()) / kBlockFrames,
                         m_powerSums.data());
}

void SweptAnalyzer::AccumulatePoints(const FlatTopWindow& window, int32_t first, int32_t last) {
    AccumulateBlockPower(window, m_plan, first, last,
                         reinterpret_cast<const double*>(m_blockBins.data()), m_powerSums.data());
}

}  // namespace xemba_sim
