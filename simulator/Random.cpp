#include "Random.h"

#include <cmath>
#include <numbers>

namespace xemba_sim {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::Reseed(uint64_t seed) {
    for (uint64_t& word : state_) {
        word = SplitMix(seed);
    }
    hasSpare_ = false;
}

uint64_t Random::NextBits() {
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

double Random::Uniform() {
    // 53 random bits, offset by half a step so neither 0 nor 1 can come out.
    return (static_cast<double>(NextBits() >> 11) + 0.5) * 0x1.0p-53;
}

double Random::StandardNormal() {
    if (hasSpare_) {
        hasSpare_ = false;
        return spare_;
    }
    const double radius = std::sqrt(-2.0 * std::log(Uniform()));
    const double angle = 2.0 * std::numbers::pi * Uniform();
    spare_ = radius * std::sin(angle);
    hasSpare_ = true;
    return radius * std::cos(angle);
}

std::complex<double> Random::ComplexNormal(double power) {
    return ScaledComplexNormal(std::sqrt(0.5 * power));
}

std::complex<double> Random::ScaledComplexNormal(double sigma) {
    const double re = StandardNormal();
    const double im = StandardNormal();
    return {sigma * re, sigma * im};
}

}  // namespace xemba_sim
