#include "PhaseNoise.h"

#include <algorithm>
#include <cmath>

namespace xemba_sim {
namespace {

constexpr double kLoopCornerHz = 10e3;

}  // namespace

PhaseNoise::PhaseNoise(double dbcPerHzAt10kHz)
    : m_plateauPerHz(4.0 * std::pow(10.0, dbcPerHzAt10kHz / 10.0)) {}

double PhaseNoise::DensityPerHz(double offsetHz) const {
    const double x = offsetHz / kLoopCornerHz;
    const double rolloff = 1.0 + x * x;
    return m_plateauPerHz / (rolloff * rolloff);
}

void PhaseNoise::Fill(double* phaseRad, int32_t count, double sampleRateHz, double reachHz,
                      Random& random) {
    const Shape shape{count, sampleRateHz, reachHz};
    auto found = m_shapes.find(shape);
    if (found == m_shapes.end()) {
        // Sweeps and packets each use a few shapes over and over; an endless variety of packet
        // sizes must not grow the store without bound.
        constexpr size_t kMostShapes = 16;
        if (m_shapes.size() >= kMostShapes) {
            m_shapes.clear();
        }
        found = m_shapes.try_emplace(shape).first;
        // For small angles the two-sided phase spectrum is L(f) rad^2/Hz, and the real part of
        // the realisation takes half of its complex power.
        found->second.noise.Shape(count, [&](double fraction) {
            const double offsetHz = fraction * sampleRateHz;
            return fraction == 0.0 || std::abs(offsetHz) < reachHz
                       ? 2.0 * DensityPerHz(offsetHz) * sampleRateHz
                       : 0.0;
        });
    }
    Realisations& realisations = found->second;
    if (realisations.holdsSpare) {
        std::copy(realisations.spare.begin(), realisations.spare.end(), phaseRad);
        realisations.holdsSpare = false;
        return;
    }
    // The real and imaginary parts of a circular realisation of an even spectrum are
    // independent, each with the profile: one for now, one kept for the next call.
    const std::complex<double>* data = realisations.noise.Draw(1.0, random);
    realisations.spare.resize(static_cast<size_t>(count));
    for (int32_t n = 0; n < count; ++n) {
        phaseRad[n] = data[n].real();
        realisations.spare[static_cast<size_t>(n)] = data[n].imag();
    }
    realisations.holdsSpare = true;
}

}  // namespace xemba_sim
