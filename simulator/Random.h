// The simulator's one source of randomness: xoshiro256** seeded through splitmix64, so the same
// seed gives the same numbers on every machine and standard library.
#ifndef SWEEPDEMO_SIMULATOR_RANDOM_H
#define SWEEPDEMO_SIMULATOR_RANDOM_H

#include <array>
#include <complex>
#include <cstdint>

namespace xemba_sim {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Reseed(seed); }
    void Reseed(uint64_t seed);

    // Uniform in the open interval (0, 1).
    double Uniform();
    double StandardNormal();
    // Circular complex Gaussian with E|z|^2 = power.
    std::complex<double> ComplexNormal(double power);
    // The same with the standard deviation of its real and imaginary parts given: sqrt(power / 2).
    std::complex<double> ScaledComplexNormal(double sigma);

private:
    uint64_t NextBits();

    std::array<uint64_t, 4> state_{};
    bool hasSpare_ = false;
    double spare_ = 0.0;
};

}  // namespace xemba_sim

#endif
