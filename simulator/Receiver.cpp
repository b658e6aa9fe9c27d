#include "Receiver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Decibels.h"
#include "InstrumentLimits.h"
#include "ModulatedCarrier.h"
#include "Phasors.h"
#include "SampleKernels.h"

namespace xemba_sim {
namespace {

// The share of a skirt a bin takes, and where on the skirt it reads it.
struct SkirtPart {
    double weight;
    double offsetHz;
};

// The phase-noise skirts, in mW/Hz, of all the tones, each read as partOf(tone, whether it lies
// in the step's IF) says.
template <class PartOf>
double SkirtSum(const std::vector<Tone>& tones, const PhaseNoise& phaseNoise, double loHz,
                const SkirtShare& share, PartOf partOf) {
    if (!phaseNoise.Present()) {
        return 0.0;
    }
    double densityMwPerHz = 0.0;
    for (const Tone& tone : tones) {
        const SkirtPart part = partOf(tone, std::abs(tone.frequencyHz - loHz) < share.halfWidthHz);
        if (part.weight > 0.0) {
            densityMwPerHz += part.weight * tone.amplitude * tone.amplitude *
                              phaseNoise.DensityPerHz(part.offsetHz);
        }
    }
    return densityMwPerHz;
}

struct Spur {
    double frequencyHz;
    double relativeDb;  // to residual_spur_dbm
};

// Residual responses of the reference and its multiples through the IF chain.
constexpr std::array<Spur, 4> kResidualSpurs = {
    {{40e6, 0.0}, {160e6, -3.0}, {1.28e9, -5.0}, {2.56e9, -2.0}}};

// Harmonics relative to the fundamental for a memoryless mixer: the second 6.02 dB below the
// second-order product 2P - IP2, the third 9.54 dB below the third-order product 3P - 2 IP3.
// Neither comes above the level of a hard-clipped sine's third harmonic.
constexpr double kSecondHarmonicBelowImDb = 6.02;
constexpr double kThirdHarmonicBelowImDb = 9.54;
constexpr double kMostHarmonicDbc = -9.54;
// A tone a filter takes down by more than 200 dB is not worth its samples.
constexpr double kNegligibleGain = 1e-10;

}  // namespace

Receiver::Receiver(const MeasurementContext& context) : m_context(context) {
    const Scenario& scenario = context.scenario;
    const FrontEnd& frontEnd = context.frontEnd;
    const double toMixerDb = frontEnd.GainToMixerDb();
    m_halfIp3Mw = 0.5 * FromDb(scenario.mixerIp3Dbm - toMixerDb);
    m_fullScale = std::sqrt(FromDb(scenario.adcFullScaleDbm - toMixerDb));

    // The carrier is never silent: its level is at least -200 dBm.
    const ModulatedCarrier& carrier = context.carrier;
    const double fundamentalHz = carrier.FrequencyHz();
    const double filterDb = context.BandFilterDb(fundamentalHz);
    const double mixerDbm = 20.0 * std::log10(carrier.Amplitude()) + toMixerDb + filterDb;
    m_tones.push_back({fundamentalHz, carrier.Amplitude() * std::pow(10.0, filterDb / 20.0), 1});
    // 1/(1 + 2p/P3) = -1 dB at p = P3 (10^0.1 - 1) / 2.
    const double p1dbDbm = scenario.mixerIp3Dbm + 10.0 * std::log10((FromDb(1.0) - 1.0) / 2.0);
    m_mixerOverloaded = mixerDbm >= p1dbDbm;
    const double compressedDbm =
        mixerDbm - 10.0 * std::log10(1.0 + 2.0 * FromDb(mixerDbm - scenario.mixerIp3Dbm));
    const std::array<double, 2> harmonicDbm = {
        2.0 * mixerDbm - scenario.mixerIp2Dbm - kSecondHarmonicBelowImDb,
        3.0 * mixerDbm - 2.0 * scenario.mixerIp3Dbm - kThirdHarmonicBelowImDb};
    for (int32_t k = 2; k <= 3; ++k) {
        const double levelDbm =
            std::min(harmonicDbm[static_cast<size_t>(k - 2)], compressedDbm + kMostHarmonicDbc);
        if (std::isfinite(levelDbm) &&
            k * fundamentalHz <= kMaxFrequencyHz + kFastSweepSampleRateHz) {
            m_tones.push_back({k * fundamentalHz, std::sqrt(FromDb(levelDbm - toMixerDb)), k});
        }
    }
    if (std::isfinite(scenario.residualSpurDbm)) {
        for (const Spur& spur : kResidualSpurs) {
            m_tones.push_back(
                {spur.frequencyHz,
                 std::sqrt(FromDb(scenario.residualSpurDbm + spur.relativeDb - toMixerDb)), 0});
        }
    }
    if (std::isfinite(scenario.loFeedthroughDbm)) {
        m_tones.push_back({0.0, std::sqrt(FromDb(scenario.loFeedthroughDbm - toMixerDb)), 0});
    }
}

bool Receiver::HasToneWithin(double loHz, double halfWidthHz) const {
    return std::ranges::any_of(
        m_tones, [&](const Tone& tone) { return std::abs(tone.frequencyHz - loHz) < halfWidthHz; });
}

double Receiver::SkirtDensityMwPerHz(double frequencyHz, double loHz,
                                     const SkirtShare& share) const {
    return SkirtSum(m_tones, m_context.phaseNoise, loHz, share, [&](const Tone& tone, bool inIf) {
        const double offsetHz = frequencyHz - tone.frequencyHz;
        // The jitter holds the skirt's cells, one bin wide, out to its reach; a bin takes the
        // part of its own cell that lies beyond.
        const double weight =
            inIf ? std::clamp((std::abs(offsetHz) - share.jitterReachHz) / share.binHz + 0.5, 0.0,
                              1.0)
                 : 1.0;
        return SkirtPart{weight, offsetHz};
    });
}

double Receiver::MostSkirtDensityMwPerHz(double loHz, const SkirtShare& share,
                                         double reachHz) const {
    return SkirtSum(m_tones, m_context.phaseNoise, loHz, share, [&](const Tone& tone, bool inIf) {
        const double nearestHz = inIf ? share.jitterReachHz - 0.5 * share.binHz
                                      : std::abs(tone.frequencyHz - loHz) - reachHz;
        return SkirtPart{1.0, std::max(0.0, nearestHz)};
    });
}

void Receiver::AddTones(std::complex<double>* samples, int32_t count, double loHz,
                        double sampleRateHz, const std::function<double(double)>& toneGain,
                        bool inputTones, const double* jitterRad) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    for (const Tone& tone : m_tones) {
        if ((tone.harmonic == 1) != inputTones) {
            continue;
        }
        const double offsetHz = tone.frequencyHz - loHz;
        const double gain = toneGain(offsetHz);
        if (gain < kNegligibleGain) {
            continue;
        }
        const double amplitude = tone.amplitude * gain;
        if (tone.harmonic > 0) {
            m_context.carrier.AddTo(samples, count, loHz, sampleRateHz, m_context.clockS, amplitude,
                                   tone.harmonic, jitterRad);
            continue;
        }
        const double startCycles = CyclesAt(offsetHz, m_context.clockS);
        m_magnitude.assign(static_cast<size_t>(count), amplitude);
        m_phaseRad.resize(static_cast<size_t>(count));
        for (int32_t n = 0; n < count; ++n) {
            const double jitter = jitterRad ? jitterRad[n] : 0.0;
            m_phaseRad[static_cast<size_t>(n)] =
                kTwoPi * (startCycles + offsetHz * n / sampleRateHz) + jitter;
        }
        AddPhasors(m_magnitude.data(), m_phaseRad.data(), static_cast<size_t>(count), samples);
    }
}

void Receiver::Capture(std::complex<double>* samples, int32_t count, double loHz,
                       double sampleRateHz, const std::function<double(double)>& toneGain,
                       double jitterReachHz) {
    std::fill(samples, samples + count, std::complex<double>(0.0, 0.0));
    const double* jitterRad = nullptr;
    if (m_context.phaseNoise.Present()) {
        m_phase.resize(static_cast<size_t>(count));
        m_context.phaseNoise.Fill(m_phase.data(), count, sampleRateHz, jitterReachHz,
                                 m_context.random);
        jitterRad = m_phase.data();
    }
    AddTones(samples, count, loHz, sampleRateHz, toneGain, true, jitterRad);
    if (std::isfinite(m_halfIp3Mw)) {
        // The gain 1 / sqrt(1 + 2p / IP3): a third-order term of that intercept for small
        // signals, saturating at 3 dB below it, and its 1 dB point 8.9 dB below it.
        CompressSamples(samples, static_cast<size_t>(count), m_halfIp3Mw);
    }
    AddTones(samples, count, loHz, sampleRateHz, toneGain, false, jitterRad);
}

void Receiver::AddWhiteNoise(std::complex<double>* samples, int32_t count, double loHz,
                             double sampleRateHz) {
    const double sigma = std::sqrt(0.5 * m_context.NoiseDensityMwPerHz(loHz) * sampleRateHz);
    m_normals.resize(static_cast<size_t>(count));
    m_context.random.ComplexNormals(m_normals.data(), m_normals.size());
    for (size_t n = 0; n < m_normals.size(); ++n) {
        samples[n] += sigma * m_normals[n];
    }
}

int32_t Receiver::Clip(std::complex<double>* samples, int32_t count) const {
    if (!std::isfinite(m_fullScale)) {
        return 0;
    }
    int32_t clipped = 0;
    for (int32_t n = 0; n < count; ++n) {
        const double i = std::clamp(samples[n].real(), -m_fullScale, m_fullScale);
        const double q = std::clamp(samples[n].imag(), -m_fullScale, m_fullScale);
        if (i != samples[n].real() || q != samples[n].imag()) {
            ++clipped;
            samples[n] = {i, q};
        }
    }
    return clipped;
}

}  // namespace xemba_sim
