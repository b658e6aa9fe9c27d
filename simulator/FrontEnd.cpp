/*
 * Keeps one set of front end settings and derives from it the noise, the gain and the filter loss
 * at a frequency. Configure replaces the whole set or nothing, and the other methods only read it.
 * Noise builds up from the mixer towards the input: band penalty, sensitivity stage, attenuator,
 * then conversion to a linear density.
 */
#include "FrontEnd.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Decibels.h"
#include "ResultCode.h"

namespace xemba_sim {
namespace {

constexpr double kBoltzmannJPerK = 1.380649e-23;
constexpr double kReferenceTemperatureK = 290.0;
// Low sensitivity puts a 10 dB pad before the mixer, high an 8 dB preamplifier.
constexpr std::array<double, 3> kSensitivityGainDb = {-10.0, 0.0, 8.0};
constexpr int32_t kHighSensitivity = 2;
constexpr double kMixerBandEdgeHz = 150e6;
constexpr double kWrongMixerPenaltyDb = 10.0;
// The path below 150 MHz has a low-pass, the other a high-pass, each about a fifth beyond the band.
constexpr double kLowBandFilterEdgeHz = 185e6;
constexpr double kHighBandFilterEdgeHz = 122e6;

// The comparison is exact, which works because these steps are whole numbers that a double holds
// exactly; 9.999 or NaN is refused.
bool IsAttenuatorStep(double attenuationDb) {
    constexpr std::array<double, 4> kSteps = {0.0, 5.0, 10.0, 15.0};
    return std::ranges::find(kSteps, attenuationDb) != kSteps.end();
}

bool IsDecimation(int32_t decimation) {
    // A power of two has a single bit set: 8 & 7 is 0, but 12 & 11 is 8. The range test is needed
    // as well, since 0 would pass the bit test.
    return decimation >= 1 && decimation <= 16 && (decimation & (decimation - 1)) == 0;
}

}  // namespace

int32_t FrontEnd::Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                            int32_t decimation) {
    if (!IsAttenuatorStep(attenuationDb) || (mixer != 0 && mixer != 1) || sensitivity < 0 ||
        sensitivity > 2 || !IsDecimation(decimation)) {
        return kBadSetting;
    }
    m_attenuationDb = attenuationDb;
    m_mixer = mixer;
    m_sensitivity = sensitivity;
    m_decimation = decimation;
    return kOk;
}

double FrontEnd::NoiseFigureDb(double mixerNoiseFigureDb, double preampNoiseFigureDb,
                               double frequencyHz) const {
    const int32_t bandMixer = frequencyHz < kMixerBandEdgeHz ? 0 : 1;
    const double mixerDb = mixerNoiseFigureDb + (bandMixer == m_mixer ? 0.0 : kWrongMixerPenaltyDb);
    const double gainDb = kSensitivityGainDb[static_cast<size_t>(m_sensitivity)];
    double sensitivityStageDb = mixerDb - gainDb;  // a passive pad adds its loss
    if (m_sensitivity == kHighSensitivity) {
        // Friis' formula needs linear factors. With a 6 dB preamplifier and a 20 dB mixer, 3.98 +
        // 99 / 6.31 = 19.67, or 12.9 dB. The band penalty is already in mixerDb, so the
        // preamplifier's gain reduces its effect too.
        sensitivityStageDb = 10.0 * std::log10(FromDb(preampNoiseFigureDb) +
                                               (FromDb(mixerDb) - 1.0) / FromDb(gainDb));
    }
    return m_attenuationDb + sensitivityStageDb;
}

double FrontEnd::GainToMixerDb() const {
    return kSensitivityGainDb[static_cast<size_t>(m_sensitivity)] - m_attenuationDb;
}

double FrontEnd::BandFilterDb(int32_t order, double frequencyHz) const {
    const double f = std::abs(frequencyHz);
    // Order 0 needs its own case: the formula below would give 1 + 1, a loss of 3 dB at every
    // frequency.
    if (order == 0) {
        return 0.0;
    }
    // Either way the ratio exceeds 1 outside the passband, so one formula serves both filters.
    // Mixer 1 at 61 MHz has ratio 2, and order 10 gives about -60 dB.
    const double ratio = m_mixer == 0 ? f / kLowBandFilterEdgeHz : kHighBandFilterEdgeHz / f;
    if (!std::isfinite(ratio)) {
        return -300.0;  // the high-pass blocks DC
    }
    return -10.0 * std::log10(1.0 + std::pow(ratio, 2 * order));
}

double FrontEnd::NoiseDensityMwPerHz(double mixerNoiseFigureDb, double preampNoiseFigureDb,
                                     double frequencyHz) const {
    // The factor 1e3 turns watts into milliwatts: 4.0e-18 mW per Hz, or -174 dBm per Hz, before
    // the noise figure.
    const double thermalMwPerHz = kBoltzmannJPerK * kReferenceTemperatureK * 1e3;
    return thermalMwPerHz *
           FromDb(NoiseFigureDb(mixerNoiseFigureDb, preampNoiseFigureDb, frequencyHz));
}

}  // namespace xemba_sim
