/*
 * Adds each phasor by taking the nearest multiple of pi / 2 off its phase, evaluating sine and
 * cosine polynomials on the small remainder, and swapping or negating them by quadrant. AddPhasors
 * passes its arguments to a kernel chosen on the first call. Both kernels wrap the same inlined
 * loop, which takes eight samples at a time and leaves the rest to Phasor.
 */
#include "Phasors.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "VectorKernels.h"

namespace xemba_sim {
namespace {

constexpr size_t kLanes = 8;
using Values = double __attribute__((vector_size(kLanes * sizeof(double))));
using Words = int64_t __attribute__((vector_size(kLanes * sizeof(int64_t))));

// pi / 2 in three parts of 33 bits, so that n times each is exact for the multiples n that
// phases up to a million radians need (fdlibm's pio2_1, pio2_2 and pio2_3).
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// Adding and taking away 1.5 x 2^52 rounds to the nearest integer, which the sum's low bits hold.
constexpr double kRounder = 0x1.8p52;

// fdlibm's __kernel_sin and __kernel_cos on |r| <= pi / 4.
constexpr double kS1 = -1.66666666666666324348e-01;
constexpr double kS2 = 8.33333333332248946124e-03;
constexpr double kS3 = -1.98412698298579493134e-04;
constexpr double kS4 = 2.75573137070700676789e-06;
constexpr double kS5 = -2.50507602534068634195e-08;
constexpr double kS6 = 1.58969099521155010221e-10;
constexpr double kC1 = 4.16666666666666019037e-02;
constexpr double kC2 = -1.38888888888741095749e-03;
constexpr double kC3 = 2.48015872894767294178e-05;
constexpr double kC4 = -2.75573143513906633035e-07;
constexpr double kC5 = 2.08757232129817482790e-09;
constexpr double kC6 = -1.13596475577881948265e-11;

using Kernel = void (*)(const double*, const double*, size_t, std::complex<double>*);

// One phasor, the lanes' arithmetic step for step.
std::complex<double> Phasor(double magnitude, double phase) {
    // The sum's low two bits give the multiple of pi / 2 modulo 4, for negative phases too, as 1.5
    // x 2^52 is itself a multiple of 4. For phase 2, n and quadrant are 1 and r is about 0.429;
    // for phase -2, n is -1 and quadrant 3.
    const double shifted = phase * kTwoOverPi + kRounder;
    const double n = shifted - kRounder;
    const auto quadrant = std::bit_cast<int64_t>(shifted) & 3;
    // Largest part first: it cancels most of the phase, and the smaller two then account for the
    // digits of pi / 2 that kHalfPi1 lacks.
    const double r = ((phase - n * kHalfPi1) - n * kHalfPi2) - n * kHalfPi3;
    const double z = r * r;
    const double sine = r + r * z * (kS1 + z * (kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)))));
    const double cosine =
        (1.0 - 0.5 * z) + z * z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
    // An odd quadrant adds a quarter turn, where the cosine becomes -sin r and the sine cos r; bit
    // 1 adds a half turn, which negates both. Phase 2 thus gives -sin 0.429 = -0.416 and cos 0.429
    // = 0.909.
    const double re = (quadrant & 1) != 0 ? -sine : cosine;
    const double im = (quadrant & 1) != 0 ? cosine : sine;
    const double sign = (quadrant & 2) != 0 ? -magnitude : magnitude;
    return {sign * re, sign * im};
}

// Forced inline so that each wrapper compiles this body for its own instruction set.
inline __attribute__((always_inline)) void Add(const double* magnitude, const double* phaseRad,
                                               size_t count, std::complex<double>* samples) {
    size_t n = 0;
    auto* out = reinterpret_cast<double*>(samples);
    for (; n + kLanes <= count; n += kLanes) {
        Values phase;
        Values size;
        // Copied because the caller's arrays need not have the alignment of a Values.
        std::memcpy(&phase, phaseRad + n, sizeof phase);
        std::memcpy(&size, magnitude + n, sizeof size);
        const Values shifted = phase * kTwoOverPi + kRounder;
        const Values whole = shifted - kRounder;
        Words quadrant;
        std::memcpy(&quadrant, &shifted, sizeof quadrant);
        quadrant &= 3;
        const Values r = ((phase - whole * kHalfPi1) - whole * kHalfPi2) - whole * kHalfPi3;
        const Values z = r * r;
        const Values sine =
            r + r * z * (kS1 + z * (kS2 + z * (kS3 + z * (kS4 + z * (kS5 + z * kS6)))));
        const Values cosine =
            (1.0 - 0.5 * z) +
            z * z * (kC1 + z * (kC2 + z * (kC3 + z * (kC4 + z * (kC5 + z * kC6)))));
        // A vector comparison gives all ones or zero per lane, so ?: picks lane by lane.
        const Words odd = (quadrant & 1) != 0;
        const Values re = odd ? -sine : cosine;
        const Values im = odd ? cosine : sine;
        const Values sign = (quadrant & 2) != 0 ? -size : size;
        const Values phasorRe = sign * re;
        const Values phasorIm = sign * im;
        // Interleaved as the samples lie, real part first, and added a vector at a time.
        const Values low = __builtin_shuffle(phasorRe, phasorIm, Words{0, 8, 1, 9, 2, 10, 3, 11});
        const Values high =
            __builtin_shuffle(phasorRe, phasorIm, Words{4, 12, 5, 13, 6, 14, 7, 15});
        Values first;
        Values second;
        std::memcpy(&first, out + 2 * n, sizeof first);
        std::memcpy(&second, out + 2 * n + kLanes, sizeof second);
        first += low;
        second += high;
        std::memcpy(out + 2 * n, &first, sizeof first);
        std::memcpy(out + 2 * n + kLanes, &second, sizeof second);
    }
    // With a count of 19, two blocks take 16 samples and this loop the last 3.
    for (; n < count; ++n) {
        samples[n] += Phasor(magnitude[n], phaseRad[n]);
    }
}

__attribute__((target("avx512f,avx512dq"))) void AddAvx512(const double* magnitude,
                                                           const double* phaseRad, size_t count,
                                                           std::complex<double>* samples) {
    Add(magnitude, phaseRad, count, samples);
}

void AddBaseline(const double* magnitude, const double* phaseRad, size_t count,
                 std::complex<double>* samples) {
    Add(magnitude, phaseRad, count, samples);
}

// AddAvx512 may run only on a processor with these instructions, so the check comes before its
// address is handed out.
Kernel ChosenKernel() {
    return Avx512DqKernelsAllowed() ? AddAvx512 : AddBaseline;
}

}  // namespace

void AddPhasors(const double* magnitude, const double* phaseRad, size_t count,
                std::complex<double>* samples) {
    static const Kernel kernel = ChosenKernel();
    kernel(magnitude, phaseRad, count, samples);
}

}  // namespace xemba_sim
