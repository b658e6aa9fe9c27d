/*
 * Draws single normals from m_bits and batches from m_lanes, with m_bits also supplying what is
 * left over from a batch.
 */
#include "Random.h"

#include <cmath>

namespace xemba_sim {

void Random::Reseed(uint64_t seed) {
    for (uint64_t& word : m_bits.state) {
        word = SplitMix(seed);
    }
    // The loop has moved seed on, so the lanes' states follow on from m_bits' four words.
    m_lanes.Seed(seed);
}

double Random::StandardNormal() {
    const uint64_t drawn = m_bits.Next();
    const double x = Abscissa(drawn);
    // Nearly every draw lies inside its layer and costs one multiplication.
    return InsideLayer(drawn, x) ? Signed(drawn, x) : OuterNormal(m_bits, drawn, x);
}

void Random::StandardNormals(double* values, size_t count) {
    // A count of 19 takes 16 values from the lanes and 3 from m_bits.
    const size_t batched = count - count % NormalLanes::kLanes;
    m_lanes.Fill(values, batched);
    for (size_t i = batched; i < count; ++i) {
        values[i] = StandardNormal();
    }
}

void Random::StandardNormals(float* values, size_t count) {
    const size_t batched = count - count % (2 * NormalLanes::kLanes);
    m_lanes.FillSingle(values, batched);
    for (size_t i = batched; i < count; ++i) {
        values[i] = static_cast<float>(StandardNormal());
    }
}

std::complex<double> Random::ComplexNormal(double power) {
    // Each part gets half the power: power 2 gives sigma 1.
    const double sigma = std::sqrt(0.5 * power);
    const double re = StandardNormal();
    const double im = StandardNormal();
    return {sigma * re, sigma * im};
}

}  // namespace xemba_sim
