// The simulator's one source of randomness: xoshiro256** seeded through splitmix64, with normal
// draws by Marsaglia and Tsang's ziggurat, so the same seed gives the same numbers on every run.
#ifndef SWEEPDEMO_SIMULATOR_RANDOM_H
#define SWEEPDEMO_SIMULATOR_RANDOM_H

#include <array>
#include <bit>
#include <complex>
#include <cstddef>
#include <cstdint>

namespace xemba_sim {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Reseed(seed); }
    void Reseed(uint64_t seed);

    // Uniform in the open interval (0, 1).
    double Uniform() { return ToUniform(bits_.Next()); }
    double StandardNormal();
    // `count` standard normals at once, the generator's state kept in registers meanwhile.
    void StandardNormals(double* values, size_t count);
    // `count` circular complex Gaussians with standard normal real and imaginary parts.
    void ComplexNormals(std::complex<double>* values, size_t count) {
        // A complex value is two doubles, its real part first.
        StandardNormals(reinterpret_cast<double*>(values), 2 * count);
    }
    // Circular complex Gaussian with E|z|^2 = power.
    std::complex<double> ComplexNormal(double power);

private:
    struct Xoshiro {
        std::array<uint64_t, 4> state{};
        uint64_t Next() {
            const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
            const uint64_t t = state[1] << 17;
            state[2] ^= state[0];
            state[3] ^= state[1];
            state[1] ^= state[2];
            state[0] ^= state[3];
            state[2] ^= t;
            state[3] = RotateLeft(state[3], 45);
            return result;
        }
        static uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    };

    static constexpr size_t kLayerCount = 256;
    // The layers' right edges: x[0] is the base layer's width (its rectangle and the tail), x[1]
    // the start of the tail, x[256] = 0; y[i] = exp(-x[i]^2 / 2) is a layer's lower edge.
    struct ZigguratLayers {
        ZigguratLayers();
        std::array<double, kLayerCount + 1> x;
        std::array<double, kLayerCount + 1> y;
    };
    static inline const ZigguratLayers kZiggurat;

    static double ToUniform(uint64_t bits) {
        return (static_cast<double>(bits >> 11) + 0.5) * 0x1.0p-53;
    }
    // Bits 0 to 7 of a draw choose the layer, bit 8 the sign, bits 11 to 63 the abscissa.
    static double Abscissa(uint64_t drawn) {
        return static_cast<double>(drawn >> 11) * 0x1.0p-53 *
               kZiggurat.x[static_cast<size_t>(drawn & 0xff)];
    }
    static bool InsideLayer(uint64_t drawn, double x) {
        return x < kZiggurat.x[static_cast<size_t>(drawn & 0xff) + 1];
    }
    static double Signed(uint64_t drawn, double x) {
        return std::bit_cast<double>(std::bit_cast<uint64_t>(x) ^ ((drawn & 0x100) << 55));
    }
    // A draw that fell in the tail or a layer's wedge: accepted, or drawn again from bits_.
    double OuterNormal(uint64_t drawn, double x);

    Xoshiro bits_;
};

}  // namespace xemba_sim

#endif
