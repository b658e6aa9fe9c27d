// xoshiro256** and Marsaglia and Tsang's ziggurat for standard normal draws: the pieces the
// random source draws from, one stream at a time or several side by side.
#ifndef SWEEPDEMO_SIMULATOR_ZIGGURAT_H
#define SWEEPDEMO_SIMULATOR_ZIGGURAT_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace xemba_sim {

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

// splitmix64, which seeds the streams.
uint64_t SplitMix(uint64_t& x);

// Uniform in the open interval (0, 1).
inline double ToUniform(uint64_t bits) {
    return (static_cast<double>(bits >> 11) + 0.5) * 0x1.0p-53;
}

// The 256 layers of equal area under exp(-x^2 / 2): x[0] is the base layer's width (its
// rectangle and the tail), x[1] the start of the tail, x[256] = 0; y[i] = exp(-x[i]^2 / 2) is a
// layer's lower edge.
struct ZigguratLayers {
    static constexpr size_t kCount = 256;
    ZigguratLayers();
    std::array<double, kCount + 1> x;
    std::array<double, kCount + 1> y;
};
inline const ZigguratLayers kZiggurat;

// Bits 0 to 7 of a draw choose the layer, bit 8 the sign, bits 11 to 63 the abscissa.
inline double Abscissa(uint64_t drawn) {
    return static_cast<double>(drawn >> 11) * 0x1.0p-53 *
           kZiggurat.x[static_cast<size_t>(drawn & 0xff)];
}
inline bool InsideLayer(uint64_t drawn, double x) {
    return x < kZiggurat.x[static_cast<size_t>(drawn & 0xff) + 1];
}
inline double Signed(uint64_t drawn, double x) {
    return std::bit_cast<double>(std::bit_cast<uint64_t>(x) ^ ((drawn & 0x100) << 55));
}
// A draw that fell in the tail or a layer's wedge: accepted, or drawn again from `bits`.
double OuterNormal(Xoshiro& bits, uint64_t drawn, double x);

// The layers for draws of 32 bits, as single precision takes them: bits 0 to 7 choose the layer,
// bit 8 the sign, bits 9 to 31 the abscissa, which is width[layer] times those 23 bits.
struct SingleLayers {
    SingleLayers();
    std::array<float, ZigguratLayers::kCount> width;
    // Where the layer above begins: a draw below it lies inside its layer.
    std::array<float, ZigguratLayers::kCount> inner;
    // The density at each layer's lower edge, y of ZigguratLayers.
    std::array<float, ZigguratLayers::kCount + 1> lower;
};
inline const SingleLayers kSingleZiggurat;

inline float SingleAbscissa(uint32_t drawn) {
    return static_cast<float>(static_cast<int32_t>(drawn >> 9)) *
           kSingleZiggurat.width[drawn & 0xff];
}
inline bool InsideSingleLayer(uint32_t drawn, float x) {
    return x < kSingleZiggurat.inner[drawn & 0xff];
}
inline float SignedSingle(uint32_t drawn, float x) {
    return std::bit_cast<float>(std::bit_cast<uint32_t>(x) ^ ((drawn & 0x100) << 23));
}
// Uniform in (0, 1) from 23 bits of a 32-bit draw.
inline float SingleUniform(uint32_t bits) {
    return (static_cast<float>(static_cast<int32_t>(bits >> 9)) + 0.5f) * 0x1.0p-23f;
}
// SingleDensity's constants, which its vector form shares: log2(e), ln 2 in two parts (the first
// exact in few bits), and the polynomial's terms 1/7! to 1/0!, highest first.
inline constexpr float kSingleLog2e = 1.44269504f;
inline constexpr float kSingleLn2High = 0.693359375f;
inline constexpr float kSingleLn2Low = -2.12194440e-4f;
inline constexpr std::array<float, 8> kSingleExpTerms = {
    1.0f / 5040.0f, 1.0f / 720.0f, 1.0f / 120.0f, 1.0f / 24.0f, 1.0f / 6.0f, 0.5f, 1.0f, 1.0f};
// exp(-x^2 / 2) for x from 0 to the tail's start, within single precision's rounding: 2^n times
// a polynomial of degree 7 in the rest.
float SingleDensity(float x);
// Whether a 32-bit draw outside its layer lies under the density in its layer's wedge, given a
// uniform for its height: never in the base layer, whose outer part is the tail.
inline bool UnderSingleWedge(uint32_t drawn, float x, float uniform) {
    const size_t layer = drawn & 0xff;
    const float lower = kSingleZiggurat.lower[layer];
    const float y = lower + uniform * (kSingleZiggurat.lower[layer + 1] - lower);
    return layer != 0 && y < SingleDensity(x);
}
// A 32-bit draw outside its layer and not under its wedge: the tail's draw for the base layer,
// a fresh normal from `bits` for any other.
float RedrawnSingleNormal(Xoshiro& bits, uint32_t drawn);

}  // namespace xemba_sim

#endif
