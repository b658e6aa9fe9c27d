// The signal at the analyzer's input: one carrier with a sine FM and a sine AM,
//   s(t) = A (1 + m cos(2 pi fa t)) exp(j (2 pi fc t + (deviation / fm) sin(2 pi fm t))),
// where A^2 is the carrier level in mW. Time runs on one clock for every measurement, so the
// modulation goes on from one capture to the next.
#ifndef SWEEPDEMO_SIMULATOR_MODULATEDCARRIER_H
#define SWEEPDEMO_SIMULATOR_MODULATEDCARRIER_H

#include <complex>
#include <cstdint>

#include "Scenario.h"

namespace xemba_sim {

// The fractional cycles of a tone at clock time t. Taken once per capture, so the per-sample
// phase grows from a small number and keeps its precision however long the session runs.
double CyclesAt(double frequencyHz, double timeS);

class ModulatedCarrier {
public:
    explicit ModulatedCarrier(const Scenario& scenario);

    double FrequencyHz() const { return m_frequencyHz; }

    double Amplitude() const { return m_amplitude; }

    // Adds `count` samples of the carrier's harmonic `harmonic` (1 for the carrier itself) as a
    // receiver tuned to loHz sees it at sampleRateHz, starting at clock time startS, with this
    // amplitude in sample units, each sample's phase moved by the LO's jitter (null for none).
    // Harmonic k lies at k times the frequency with k times its phase modulation and its
    // envelope to the power k.
    void AddTo(std::complex<double>* samples, int32_t count, double loHz, double sampleRateHz,
               double startS, double amplitude, int32_t harmonic, const double* jitterRad) const;

private:
    double m_frequencyHz;
    double m_amplitude;
    double m_fmToneHz;
    double m_fmIndex;
    double m_amToneHz;
    double m_amDepth;
};

}  // namespace xemba_sim

#endif
