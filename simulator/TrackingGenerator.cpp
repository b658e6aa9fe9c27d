#include "TrackingGenerator.h"

#include <cmath>
#include <numbers>

#include "InstrumentFacts.h"
#include "InstrumentLimits.h"
#include "ResultCode.h"

namespace xemba_sim {
namespace {

constexpr double kResolutionBandwidthHz = 1e3;
// The generator's output is not flat; the thru sweep is what takes this out again.
constexpr double kFlatnessRippleDb = 0.3;
constexpr double kFlatnessPeriodHz = 700e6;

}  // namespace

TrackingGenerator::TrackingGenerator(const Scenario& scenario)
    : m_present(scenario.trackingGeneratorPresent),
      m_maxLevelDbm(scenario.tgMaxLevelDbm),
      m_cableLossDbAt1GHz(scenario.cableLossDbAt1GHz),
      m_device(scenario.dutLowEdgeHz, scenario.dutHighEdgeHz, scenario.dutOrder,
               scenario.dutInsertionLossDb) {}

int32_t TrackingGenerator::Tune(double frequencyHz, int32_t attenuationDb) {
    if (!IsTunable(frequencyHz)) {
        return kBadFrequency;
    }
    if (attenuationDb < 0 || attenuationDb > kTGMaxAttenuationDb) {
        return kBadSetting;
    }
    m_attenuationDb = attenuationDb;
    return kOk;
}

double TrackingGenerator::ModelledTimeS(int32_t points) {
    return points * (kSettleS + 1.0 / kResolutionBandwidthHz);
}

double TrackingGenerator::OutputDbm(double frequencyHz) const {
    return m_maxLevelDbm - m_attenuationDb +
           kFlatnessRippleDb * std::sin(2.0 * std::numbers::pi * frequencyHz / kFlatnessPeriodHz);
}

double TrackingGenerator::CableLossDb(double frequencyHz) const {
    // Skin effect: the loss grows with the square root of frequency.
    return m_cableLossDbAt1GHz * std::sqrt(frequencyHz / 1e9);
}

int32_t TrackingGenerator::Sweep(const MeasurementContext& context, double* levelsDbm,
                                 double startHz, double stepHz, int32_t points) {
    if (points < 1 || points > kMaxTgPoints) {
        return kBadCount;
    }
    const double lastHz = startHz + stepHz * (points - 1);
    if (!std::isfinite(stepHz) || !IsTunable(startHz) || !IsTunable(lastHz)) {
        return kBadFrequency;
    }
    const bool throughDevice = m_nextIsDevice;
    m_nextIsDevice = !m_nextIsDevice;
    for (int32_t j = 0; j < points; ++j) {
        const double frequencyHz = startHz + stepHz * j;
        // What reaches the analyzer passes its preselector like any input.
        double pathDb = -CableLossDb(frequencyHz) + context.BandFilterDb(frequencyHz);
        if (throughDevice) {
            pathDb += m_device.ResponseDb(frequencyHz);
        }
        const double toneMw = std::pow(10.0, (OutputDbm(frequencyHz) + pathDb) / 10.0);
        const double noiseMw = context.NoiseDensityMwPerHz(frequencyHz) * kResolutionBandwidthHz;
        // The tone and the noise in the resolution bandwidth add as voltages, so a tone buried
        // in the noise reads the noise floor and a strong one wanders by a hair.
        const double measuredMw =
            std::norm(std::sqrt(toneMw) + context.random.ComplexNormal(noiseMw));
        levelsDbm[j] = 10.0 * std::log10(std::max(measuredMw, 1e-30));
    }
    return kOk;
}

}  // namespace xemba_sim
