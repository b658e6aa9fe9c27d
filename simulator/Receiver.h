// What the analyzer's IF sees with the front end as configured: the tones at the input and those
// the instrument makes itself, the mixer's compression and harmonics, the LO's phase noise and
// the ADC's full scale. Amplitudes are referred to the input in square roots of a mW, as the
// analyzer reports its levels.
#ifndef SWEEPDEMO_SIMULATOR_RECEIVER_H
#define SWEEPDEMO_SIMULATOR_RECEIVER_H

#include <complex>
#include <cstdint>
#include <functional>
#include <vector>

#include "MeasurementContext.h"

namespace xemba_sim {

struct Tone {
    double frequencyHz;
    double amplitude;
    int32_t harmonic;  // of the carrier, 1 for the carrier itself; 0 for a CW tone
};

// How a sweep step divides the LO's phase-noise skirts: the tones within halfWidthHz of its LO
// are sampled with the LO's jitter, which carries their skirts out to jitterReachHz from them;
// the step's bins, binHz apart, take the rest of those skirts and the whole skirts of the tones
// outside. That way no skirt folds back at the IF rate.
struct SkirtShare {
    double halfWidthHz;
    double jitterReachHz;
    double binHz;
};

class Receiver {
public:
    // The tones: the carrier through the mixer band's filter, its second and third harmonics
    // from the mixer's intercepts, the residual spurs and the LO feedthrough at 0 Hz.
    explicit Receiver(const MeasurementContext& context);

    // The carrier drives the mixer past its 1 dB compression point.
    bool MixerOverloaded() const { return m_mixerOverloaded; }
    bool HasToneWithin(double loHz, double halfWidthHz) const;
    // The LO phase-noise skirts a step's bin at this frequency takes, in mW/Hz, as `share`
    // divides them.
    double SkirtDensityMwPerHz(double frequencyHz, double loHz, const SkirtShare& share) const;
    // The most those skirts reach anywhere within reachHz of loHz.
    double MostSkirtDensityMwPerHz(double loHz, const SkirtShare& share, double reachHz) const;
    // Fills `count` samples of the IF tuned to loHz at this rate, from the context's clock time:
    // every tone weighted by toneGain(offset from loHz) and jittered by the LO's phase noise out
    // to jitterReachHz; the carrier compressed by the mixer, and then the mixer's harmonics (at
    // their levels as compressed already), the residual spurs and the LO feedthrough added.
    void Capture(std::complex<double>* samples, int32_t count, double loHz, double sampleRateHz,
                 const std::function<double(double)>& toneGain, double jitterReachHz);
    // Adds the thermal noise, white across the sample rate.
    void AddWhiteNoise(std::complex<double>* samples, int32_t count, double loHz,
                       double sampleRateHz);
    // Clips I and Q at the ADC's full scale; returns how many samples were clipped.
    int32_t Clip(std::complex<double>* samples, int32_t count) const;
    // The amplitude of a CW tone that just reaches full scale, referred to the input.
    double FullScale() const { return m_fullScale; }

private:
    // Adds the carrier (inputTones) or the instrument's own tones, each with the LO's jitter
    // (null for none).
    void AddTones(std::complex<double>* samples, int32_t count, double loHz, double sampleRateHz,
                  const std::function<double(double)>& toneGain, bool inputTones,
                  const double* jitterRad);

    const MeasurementContext& m_context;
    std::vector<Tone> m_tones;
    bool m_mixerOverloaded = false;
    // Input power at which the mixer's gain has fallen by 1/sqrt(2): half its IP3.
    double m_halfIp3Mw;
    double m_fullScale;
    std::vector<double> m_phase;
    // A CW tone's magnitudes and phases, sample by sample, for AddPhasors.
    std::vector<double> m_magnitude;
    std::vector<double> m_phaseRad;
    std::vector<std::complex<double>> m_normals;
};

}  // namespace xemba_sim

#endif
