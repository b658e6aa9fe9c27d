/*
 * Turns scaled powers into dBm with a logarithm built from plain arithmetic, so that eight values
 * can go through together. PowersToDbm passes its arguments to one kernel, chosen on the first
 * call and kept. Both kernels inline the same body, which takes full blocks of eight and leaves
 * the remainder, and blocks with an infinity or NaN, to the scalar routine. The scalar and vector
 * code mirror each other step by step, so a change to one belongs in the other too.
 */
#include "Decibels.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>

#include "VectorKernels.h"

namespace xemba_sim {
namespace {

// ln x = e ln 2 + ln m for x = m 2^e with m between sqrt(1/2) and sqrt(2), and
// ln m = 2 atanh(s) = 2 (s + s^3 / 3 + s^5 / 5 + ...) for s = (m - 1) / (m + 1), |s| < 0.172:
// ten terms leave an error below 1e-17. Eight powers at a time, every lane as one alone.
constexpr size_t kLanes = 8;
using Values = double __attribute__((vector_size(kLanes * sizeof(double))));
using Words = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

constexpr double kDbPerNeper = 10.0 / std::numbers::ln10;
constexpr double kFloorMw = 1e-30;

using Kernel = void (*)(const double*, size_t, double, double*);

// The level of one power, the lanes' arithmetic step for step.
double LevelDbm(double powerMw) {
    // The argument order matters: a NaN compares false and comes through as itself, while zero and
    // negative powers become the floor.
    const double power = std::max(powerMw, kFloorMw);
    if (!std::isfinite(power)) {
        return 10.0 * std::log10(power);
    }
    const auto bits = std::bit_cast<int64_t>(power);
    // The floor keeps the power positive and normal, so the shift yields the biased exponent
    // alone. For 8 mW it is 1026 - 1023 = 3 with m = 1, so s = 0 and the level is 4.343 * 3 *
    // 0.693 = 9.03 dBm.
    int64_t exponent = (bits >> 52) - 1023;
    double m = std::bit_cast<double>((bits & 0x000fffffffffffffLL) | 0x3ff0000000000000LL);
    // Halving m and raising the exponent keeps the value but centres m on 1: 1.5 becomes 0.75, and
    // s is -1/7. Without this s could near 1/3, where ten terms are too few.
    if (m > std::numbers::sqrt2) {
        m = m * 0.5;
        exponent = exponent + 1;
    }
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    // Horner's scheme in s squared, from the last term down to 1/1; the factor 2s left out here
    // comes back in the return.
    double series = 1.0 / 19.0;
    for (int k = 17; k >= 1; k -= 2) {
        series = series * z + 1.0 / k;
    }
    return kDbPerNeper * (static_cast<double>(exponent) * std::numbers::ln2 + 2.0 * s * series);
}

inline __attribute__((always_inline)) void Levels(const double* powersMw, size_t count,
                                                  double scale, double* levelsDbm) {
    size_t k = 0;
    for (; k + kLanes <= count; k += kLanes) {
        Values power;
        // Copying through memcpy lets the arrays have any alignment.
        std::memcpy(&power, powersMw + k, sizeof power);
        power = power * scale;
        bool finite = true;
        for (size_t lane = 0; lane < kLanes; ++lane) {
            // A NaN fails this comparison just as plus infinity does, and one such lane sends the
            // whole block to LevelDbm.
            finite = finite && power[lane] <= std::numeric_limits<double>::max();
        }
        if (!finite) {
            for (size_t lane = 0; lane < kLanes; ++lane) {
                levelsDbm[k + lane] = LevelDbm(powersMw[k + lane] * scale);
            }
            continue;
        }
        power = power > kFloorMw ? power : kFloorMw;
        Words bits;
        std::memcpy(&bits, &power, sizeof bits);
        Words exponent = (bits >> 52) - 1023;
        const Words mantissa = (bits & 0x000fffffffffffffLL) | 0x3ff0000000000000LL;
        Values m;
        std::memcpy(&m, &mantissa, sizeof m);
        const Words above = m > std::numbers::sqrt2;
        m = above ? m * 0.5 : m;
        exponent = exponent - above;  // above is -1 where true
        const Values s = (m - 1.0) / (m + 1.0);
        const Values z = s * s;
        Values series = Values{} + 1.0 / 19.0;
        for (int term = 17; term >= 1; term -= 2) {
            series = series * z + 1.0 / term;
        }
        const Values level =
            kDbPerNeper *
            (__builtin_convertvector(exponent, Values) * std::numbers::ln2 + 2.0 * s * series);
        std::memcpy(levelsDbm + k, &level, sizeof level);
    }
    // With 19 powers, two blocks cover 16 and this loop does the last 3.
    for (; k < count; ++k) {
        levelsDbm[k] = LevelDbm(powersMw[k] * scale);
    }
}

// The attribute applies to this function alone, and the inlined body takes it on. It may run only
// where ChosenKernel has found AVX-512 allowed.
__attribute__((target("avx512f,avx512dq"))) void LevelsAvx512(const double* powersMw, size_t count,
                                                              double scale, double* levelsDbm) {
    Levels(powersMw, count, scale, levelsDbm);
}

void LevelsBaseline(const double* powersMw, size_t count, double scale, double* levelsDbm) {
    Levels(powersMw, count, scale, levelsDbm);
}

Kernel ChosenKernel() {
    return Avx512DqKernelsAllowed() ? LevelsAvx512 : LevelsBaseline;
}

}  // namespace

void PowersToDbm(const double* powersMw, size_t count, double scale, double* levelsDbm) {
    static const Kernel kernel = ChosenKernel();
    kernel(powersMw, count, scale, levelsDbm);
}

}  // namespace xemba_sim
