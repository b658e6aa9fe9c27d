/*
 * Simulates a receiver's I/Q capture in two steps: a requested center is first rounded to the
 * tuning grid, then samples are made at the center the caller passes. Each chunk starts as complex
 * noise, gains the carrier if the decimation filter would pass it, and is rounded to integer
 * counts. The shared clock moves on chunk by chunk.
 */
#include "IqCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "InstrumentLimits.h"

namespace xemba_sim {
namespace {

constexpr int32_t kChunkSamples = 4096;
// The decimation filter passes 45 % of the output rate either side of the center.
constexpr double kDecimationPassband = 0.45;

int32_t ToCounts(double value) {
    // An ADC clips: a carrier far above 0 dBm saturates at full scale instead of wrapping.
    constexpr double kFullScale = std::numeric_limits<int32_t>::max();
    // The limits are symmetric, so the lowest count is -(2^31 - 1) and the cast cannot overflow.
    return static_cast<int32_t>(std::clamp(std::nearbyint(value), -kFullScale, kFullScale));
}

}  // namespace

double IqCapture::TunedCenterHz(double requestedHz, double tuningStepHz) {
    double tunedHz = std::nearbyint(requestedHz / tuningStepHz) * tuningStepHz;
    // Rounding can carry a request just below the upper limit past it; one step down stays on the
    // grid.
    if (tunedHz > kMaxFrequencyHz) {
        tunedHz -= tuningStepHz;
    }
    return std::max(tunedHz, kMinFrequencyHz);
}

void IqCapture::Capture(const MeasurementContext& context, double centerHz, int32_t count,
                        int32_t* iSamples, int32_t* qSamples) {
    const double sampleRateHz = kSlowSampleRateHz / context.frontEnd.Decimation();
    const double noisePerSampleMw = context.NoiseDensityMwPerHz(centerHz) * sampleRateHz;
    // Power scales with the square of the amplitude factor: 1 mW becomes 2^48 counts squared.
    const double noisePerSampleCounts = noisePerSampleMw * kCountsPerRootMw * kCountsPerRootMw;
    // Decided once per capture from the unmodulated frequency: at 1 MHz, offsets up to 450 kHz
    // pass.
    const bool carrierPassed =
        std::abs(context.carrier.FrequencyHz() - centerHz) <= kDecimationPassband * sampleRateHz;
    chunk_.resize(kChunkSamples);
    for (int32_t first = 0; first < count; first += kChunkSamples) {
        const int32_t chunkCount = std::min(kChunkSamples, count - first);
        for (int32_t n = 0; n < chunkCount; ++n) {
            chunk_[static_cast<size_t>(n)] = context.random.ComplexNormal(noisePerSampleCounts);
        }
        if (carrierPassed) {
            context.carrier.AddTo(chunk_.data(), chunkCount, centerHz, sampleRateHz, context.clockS,
                                  kCountsPerRootMw);
        }
        // Advanced only after the chunk is made, so the next one starts where this ended.
        context.clockS += chunkCount / sampleRateHz;
        for (int32_t n = 0; n < chunkCount; ++n) {
            iSamples[first + n] = ToCounts(chunk_[static_cast<size_t>(n)].real());
            qSamples[first + n] = ToCounts(chunk_[static_cast<size_t>(n)].imag());
        }
    }
}

}  // namespace xemba_sim
