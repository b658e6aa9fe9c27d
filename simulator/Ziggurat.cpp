/*
 * Builds the ziggurat's tables and settles the normal draws that the quick inside-layer test turns
 * down. SingleLayers narrows kZiggurat to float, so kZiggurat must be initialized first, as its
 * earlier definition in the header ensures. OuterNormal loops until a tail or wedge draw is
 * accepted; RedrawnSingleNormal passes it the single-precision leftovers.
 */
#include "Ziggurat.h"

#include <cmath>

namespace xemba_sim {
namespace {

// Marsaglia and Tsang's 256 layers of equal area under exp(-x^2 / 2).
constexpr double kTailStart = 3.6541528853610088;
constexpr double kLayerArea = 4.92867323399e-3;

double Density(double x) {
    return std::exp(-0.5 * x * x);
}

}  // namespace

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

ZigguratLayers::ZigguratLayers() {
    // Holding the tail's area as well makes this rectangle about 3.91 wide, past kTailStart.
    x[0] = kLayerArea / Density(kTailStart);
    x[1] = kTailStart;
    for (size_t i = 1; i + 1 < kCount; ++i) {
        // From x[i] * (y[i + 1] - y[i]) = kLayerArea, solved for x[i + 1].
        x[i + 1] = std::sqrt(-2.0 * std::log(kLayerArea / x[i] + Density(x[i])));
    }
    x[kCount] = 0.0;
    for (size_t i = 0; i <= kCount; ++i) {
        y[i] = Density(x[i]);
    }
    y[0] = 0.0;
}

double OuterNormal(Xoshiro& bits, uint64_t drawn, double x) {
    for (;;) {
        const auto layer = static_cast<size_t>(drawn & 0xff);
        const bool negative = (drawn & 0x100) != 0;
        if (InsideLayer(drawn, x)) {
            return negative ? -x : x;
        }
        if (layer == 0) {
            // Beyond the base rectangle: Marsaglia's draw from the tail.
            double a = 0.0;
            double b = 0.0;
            do {
                // ToUniform never gives 0, so the logarithms stay finite; a = 0.2 is kept once b
                // reaches 0.02.
                a = -std::log(ToUniform(bits.Next())) / kTailStart;
                b = -std::log(ToUniform(bits.Next()));
            } while (2.0 * b < a * a);
            return negative ? -(kTailStart + a) : kTailStart + a;
        }
        const double lower = kZiggurat.y[layer];
        const double y = lower + ToUniform(bits.Next()) * (kZiggurat.y[layer + 1] - lower);
        if (y < Density(x)) {
            return negative ? -x : x;
        }
        // Keeping the old layer would skew the layers' equal chances, so everything is drawn anew.
        drawn = bits.Next();
        x = Abscissa(drawn);
    }
}

SingleLayers::SingleLayers() {
    for (size_t i = 0; i < ZigguratLayers::kCount; ++i) {
        width[i] = static_cast<float>(kZiggurat.x[i]) * 0x1.0p-23f;
        inner[i] = static_cast<float>(kZiggurat.x[i + 1]);
    }
    for (size_t i = 0; i <= ZigguratLayers::kCount; ++i) {
        lower[i] = static_cast<float>(kZiggurat.y[i]);
    }
}

float SingleDensity(float x) {
    const float t = -0.5f * x * x;
    // For x = 2: t = -2, n = -3, r is about 0.079, p about 1.083, and 1.083 / 8 gives 0.135.
    const float n = std::nearbyint(t * kSingleLog2e);
    const float r = (t - n * kSingleLn2High) - n * kSingleLn2Low;
    float p = kSingleExpTerms[0];
    for (size_t k = 1; k < kSingleExpTerms.size(); ++k) {
        p = p * r + kSingleExpTerms[k];
    }
    return std::ldexp(p, static_cast<int>(n));
}

float RedrawnSingleNormal(Xoshiro& bits, uint32_t drawn) {
    if ((drawn & 0xff) == 0) {
        // Redrawing here would make the tail too rare, so the same bits 9 to 31 give the abscissa
        // again, in double.
        const double x = static_cast<double>(drawn >> 9) * 0x1.0p-23 * kZiggurat.x[0];
        return static_cast<float>(OuterNormal(bits, drawn, x));
    }
    const uint64_t fresh = bits.Next();
    const double x = Abscissa(fresh);
    return static_cast<float>(InsideLayer(fresh, x) ? Signed(fresh, x)
                                                    : OuterNormal(bits, fresh, x));
}

}  // namespace xemba_sim
