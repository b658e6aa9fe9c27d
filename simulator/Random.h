// The simulator's one source of randomness: xoshiro256** seeded through splitmix64, with normal
// draws by Marsaglia and Tsang's ziggurat, so the same seed gives the same numbers on every run.
// Batches of normals come from eight further streams drawn side by side.
#ifndef SWEEPDEMO_SIMULATOR_RANDOM_H
#define SWEEPDEMO_SIMULATOR_RANDOM_H

#include <complex>
#include <cstddef>
#include <cstdint>

#include "NormalLanes.h"
#include "Ziggurat.h"

namespace xemba_sim {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Reseed(seed); }
    void Reseed(uint64_t seed);

    // Uniform in the open interval (0, 1).
    double Uniform() { return ToUniform(m_bits.Next()); }
    double StandardNormal();
    // `count` standard normals at once.
    void StandardNormals(double* values, size_t count);
    // `count` standard normals at once in single precision, each with 23 bits of abscissa.
    void StandardNormals(float* values, size_t count);
    // `count` circular complex Gaussians with standard normal real and imaginary parts.
    void ComplexNormals(std::complex<double>* values, size_t count) {
        // A complex value is two doubles, its real part first.
        StandardNormals(reinterpret_cast<double*>(values), 2 * count);
    }
    // Circular complex Gaussian with E|z|^2 = power.
    std::complex<double> ComplexNormal(double power);

private:
    Xoshiro m_bits;
    NormalLanes m_lanes;
};

}  // namespace xemba_sim

#endif
