// The local oscillator's phase noise: flat inside the synthesiser's loop, then falling 40 dB a
// decade,
//   L(f) = L(10 kHz) * 4 / (1 + (f / 10 kHz)^2)^2,
// so the default -95 dBc/Hz at 10 kHz is -129 dBc/Hz at 100 kHz and below the noise floor well
// before 1 MHz. Everything the LO converts carries it: as phase jitter on the samples of the
// tones in the IF, and as a skirt of noise around each tone outside it.
#ifndef SWEEPDEMO_SIMULATOR_PHASENOISE_H
#define SWEEPDEMO_SIMULATOR_PHASENOISE_H

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "ColouredNoise.h"
#include "Random.h"

namespace xemba_sim {

class PhaseNoise {
public:
    // dBc/Hz at 10 kHz; minus infinity for a clean LO.
    explicit PhaseNoise(double dbcPerHzAt10kHz);

    bool Present() const { return m_plateauPerHz > 0.0; }
    // Single-sideband phase noise at this offset from a tone, relative to the tone, per Hz.
    double DensityPerHz(double offsetHz) const;
    // Fills `count` LO phases in radians at this sample rate: one periodic realisation of the
    // profile at offsets below reachHz (the realisation's DC always), drawn in the frequency
    // domain. Each draw gives two independent realisations, for this call and the next of its
    // shape.
    void Fill(double* phaseRad, int32_t count, double sampleRateHz, double reachHz, Random& random);

private:
    // What a realisation's spectrum depends on; each is shaped once and kept.
    struct Shape {
        int32_t count;
        double sampleRateHz;
        double reachHz;
        auto operator<=>(const Shape&) const = default;
    };

    // A shape's noise, and the realisation it holds over: the imaginary part of the last one
    // drawn, which is independent of its real part and has the same spectrum, as the shape is
    // even.
    struct Realisations {
        ColouredNoise noise;
        std::vector<double> spare;
        bool holdsSpare = false;
    };

    double m_plateauPerHz;
    std::map<Shape, Realisations> m_shapes;
};

}  // namespace xemba_sim

#endif
