#include "IQCapture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "InstrumentLimits.h"
#include "Receiver.h"
#include "SampleKernels.h"

namespace xemba_sim {
namespace {

// The decimation filter's amplitude at this offset from the center: a Butterworth response 3 dB
// down at the edge (a fraction of the output rate), or an ideal filter for order 0.
double DecimationGain(const Scenario& scenario, double offsetHz, double sampleRateHz) {
    const double x = std::abs(offsetHz) / (scenario.iqFilterEdge * sampleRateHz);
    if (scenario.iqFilterOrder == 0) {
        return x <= 1.0 ? 1.0 : 0.0;
    }
    return 1.0 / std::sqrt(1.0 + std::pow(x, 2 * scenario.iqFilterOrder));
}

}  // namespace

double IQCapture::TunedCenterHz(double requestedHz, double tuningStepHz) {
    double tunedHz = std::nearbyint(requestedHz / tuningStepHz) * tuningStepHz;
    if (tunedHz > kMaxFrequencyHz) {
        tunedHz -= tuningStepHz;
    }
    return std::max(tunedHz, kMinFrequencyHz);
}

void IQCapture::AddThermalNoise(const MeasurementContext& context, double centerHz,
                                double sampleRateHz) {
    const Scenario& scenario = context.scenario;
    const int32_t decimation = context.frontEnd.Decimation();
    const NoiseShape shape{static_cast<int32_t>(m_samples.size()), decimation,
                           scenario.iqFilterOrder, scenario.iqFilterEdge};
    if (!(shape == m_thermalShape)) {
        // The ADC's white noise spans `decimation` output rates; each output frequency gathers
        // the filter's response from all of them.
        m_thermalNoise.Shape(shape.count, [&](double fraction) {
            double power = 0.0;
            for (int32_t alias = -decimation; alias <= decimation; ++alias) {
                const double at = fraction + alias;
                if (at >= -0.5 * decimation && at < 0.5 * decimation) {
                    const double gain = DecimationGain(scenario, at * sampleRateHz, sampleRateHz);
                    power += gain * gain;
                }
            }
            return power;
        });
        m_thermalShape = shape;
    }
    const double whitePowerMw = context.NoiseDensityMwPerHz(centerHz) * sampleRateHz;
    const std::complex<double>* noise = m_thermalNoise.Draw(whitePowerMw, context.random);
    for (size_t n = 0; n < m_samples.size(); ++n) {
        m_samples[n] += noise[n];
    }
}

bool IQCapture::Capture(const MeasurementContext& context, double centerHz, int32_t count,
                        int32_t* iSamples, int32_t* qSamples) {
    const Scenario& scenario = context.scenario;
    const double sampleRateHz = kIQSampleRateHz / context.frontEnd.Decimation();
    Receiver receiver(context);
    m_samples.resize(static_cast<size_t>(count));
    receiver.Capture(
        m_samples.data(), count, centerHz, sampleRateHz,
        [&](double offsetHz) { return DecimationGain(scenario, offsetHz, sampleRateHz); },
        std::numeric_limits<double>::infinity());
    AddThermalNoise(context, centerHz, sampleRateHz);
    context.clockS += count / sampleRateHz;
    // The I/Q demodulator's gain and phase imbalance, calibrated for the carrier's own level,
    // leave an image of relative size (1 - g e^{j phi}) / (1 + g e^{-j phi}); its offset adds DC.
    const double gain = std::pow(10.0, scenario.iqGainImbalanceDb / 20.0);
    const double phaseRad = scenario.iqPhaseImbalanceDeg * std::numbers::pi / 180.0;
    const std::complex<double> image =
        (1.0 - std::polar(gain, phaseRad)) / (1.0 + std::polar(gain, -phaseRad));
    const double dcAmplitude =
        std::isfinite(receiver.FullScale())
            ? receiver.FullScale() * std::pow(10.0, scenario.iqDcOffsetDbfs / 20.0)
            : 0.0;
    const Demodulator demodulator{image, std::polar(dcAmplitude, std::numbers::pi / 4.0),
                                  receiver.FullScale(), kCountsPerRootMw};
    const int32_t clipped =
        DemodulateToCounts(m_samples.data(), m_samples.size(), demodulator, iSamples, qSamples);
    return receiver.MixerOverloaded() || clipped > 0;
}

}  // namespace xemba_sim
