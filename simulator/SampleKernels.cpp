#include "SampleKernels.h"

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "VectorKernels.h"

namespace xemba_sim {
namespace {

constexpr double kMostCounts = std::numeric_limits<int32_t>::max();
// Adding and taking away 1.5 x 2^52 rounds to the nearest count, ties to even, as nearbyint does.
constexpr double kRounder = 0x1.8p52;

using CompressKernel = void (*)(std::complex<double>*, size_t, double);
using CountsKernel = int32_t (*)(const std::complex<double>*, size_t, const Demodulator&, int32_t*,
                                 int32_t*);

void CompressOne(std::complex<double>& sample, double perHalfIp3) {
    const double x = sample.real();
    const double y = sample.imag();
    const double gain = std::sqrt(1.0 + (x * x + y * y) * perHalfIp3);
    sample = {x / gain, y / gain};
}

int32_t ToCounts(double value, double countsPerUnit) {
    // The ADC has clipped already; this only keeps any value inside 32 bits.
    const double counts = std::clamp(value * countsPerUnit, -kMostCounts, kMostCounts);
    return counts == counts ? static_cast<int32_t>((counts + kRounder) - kRounder) : 0;
}

// One sample, the lanes' arithmetic step for step; true when it clipped.
bool DemodulateOne(std::complex<double> sample, const Demodulator& d, int32_t& i, int32_t& q) {
    // image * conj(sample) + dc, written out: the same bits without the library's checks for
    // infinities.
    const double x = sample.real();
    const double y = sample.imag();
    double re = x + ((d.image.real() * x + d.image.imag() * y) + d.dc.real());
    double im = y + ((d.image.imag() * x - d.image.real() * y) + d.dc.imag());
    bool clipped = false;
    if (std::isfinite(d.fullScale)) {
        const double clippedRe = std::clamp(re, -d.fullScale, d.fullScale);
        const double clippedIm = std::clamp(im, -d.fullScale, d.fullScale);
        clipped = clippedRe != re || clippedIm != im;
        re = clippedRe;
        im = clippedIm;
    }
    i = ToCounts(re, d.countsPerUnit);
    q = ToCounts(im, d.countsPerUnit);
    return clipped;
}

void CompressBaseline(std::complex<double>* samples, size_t count, double perHalfIp3) {
    for (size_t n = 0; n < count; ++n) {
        CompressOne(samples[n], perHalfIp3);
    }
}

int32_t CountsBaseline(const std::complex<double>* samples, size_t count, const Demodulator& d,
                       int32_t* iCounts, int32_t* qCounts) {
    int32_t clipped = 0;
    for (size_t n = 0; n < count; ++n) {
        clipped += DemodulateOne(samples[n], d, iCounts[n], qCounts[n]) ? 1 : 0;
    }
    return clipped;
}

// Four samples a vector, real and imaginary parts side by side.
constexpr size_t kSamplesPerVector = 4;
// Every lane: the masked forms leave GCC no undefined register to warn about.
constexpr __mmask8 kAll = 0xff;

__attribute__((target("avx512f"))) void CompressAvx512(std::complex<double>* samples, size_t count,
                                                       double perHalfIp3) {
    auto* values = reinterpret_cast<double*>(samples);
    const __m512d one = _mm512_set1_pd(1.0);
    const __m512d perHalf = _mm512_set1_pd(perHalfIp3);
    size_t n = 0;
    for (; n + kSamplesPerVector <= count; n += kSamplesPerVector) {
        const __m512d v = _mm512_loadu_pd(values + 2 * n);
        const __m512d squares = _mm512_mul_pd(v, v);
        // x^2 + y^2 in both lanes of a sample: IEEE addition is commutative, bit for bit.
        const __m512d power = _mm512_add_pd(squares, _mm512_maskz_permute_pd(kAll, squares, 0x55));
        const __m512d gain =
            _mm512_maskz_sqrt_pd(kAll, _mm512_add_pd(one, _mm512_mul_pd(power, perHalf)));
        _mm512_storeu_pd(values + 2 * n, _mm512_div_pd(v, gain));
    }
    CompressBaseline(samples + n, count - n, perHalfIp3);
}

__attribute__((target("avx512f"))) int32_t CountsAvx512(const std::complex<double>* samples,
                                                        size_t count, const Demodulator& d,
                                                        int32_t* iCounts, int32_t* qCounts) {
    const auto* values = reinterpret_cast<const double*>(samples);
    const double ir = d.image.real();
    const double ii = d.image.imag();
    // Lane by lane: re = x + ((ir x + ii y) + dc.re), im = y + ((-ir y + ii x) + dc.im), which
    // are the plain form's sums bit for bit (a - b is a + (-b), and addition commutes).
    const __m512d alongside = _mm512_setr_pd(ir, -ir, ir, -ir, ir, -ir, ir, -ir);
    const __m512d across = _mm512_set1_pd(ii);
    const __m512d dc = _mm512_setr_pd(d.dc.real(), d.dc.imag(), d.dc.real(), d.dc.imag(),
                                      d.dc.real(), d.dc.imag(), d.dc.real(), d.dc.imag());
    const bool clips = std::isfinite(d.fullScale);
    const __m512d high = _mm512_set1_pd(d.fullScale);
    const __m512d low = _mm512_set1_pd(-d.fullScale);
    const __m512d scale = _mm512_set1_pd(d.countsPerUnit);
    const __m512d most = _mm512_set1_pd(kMostCounts);
    const __m512d least = _mm512_set1_pd(-kMostCounts);
    const __m512d rounder = _mm512_set1_pd(kRounder);
    // I of the four samples in the low half, Q in the high half.
    const __m256i split = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
    int32_t clipped = 0;
    size_t n = 0;
    for (; n + kSamplesPerVector <= count; n += kSamplesPerVector) {
        const __m512d v = _mm512_loadu_pd(values + 2 * n);
        const __m512d swapped = _mm512_maskz_permute_pd(kAll, v, 0x55);
        const __m512d mixed =
            _mm512_add_pd(_mm512_mul_pd(alongside, v), _mm512_mul_pd(across, swapped));
        __m512d out = _mm512_add_pd(v, _mm512_add_pd(mixed, dc));
        if (clips) {
            // std::clamp: below the low end the low end, else above the high end the high end.
            const __m512d clamped = _mm512_mask_blend_pd(
                _mm512_cmp_pd_mask(out, low, _CMP_LT_OQ),
                _mm512_mask_blend_pd(_mm512_cmp_pd_mask(high, out, _CMP_LT_OQ), out, high), low);
            // A NaN counts as clipped, as it compares unequal to itself.
            const auto changed =
                static_cast<unsigned>(_mm512_cmp_pd_mask(clamped, out, _CMP_NEQ_UQ));
            clipped += __builtin_popcount((changed | (changed >> 1)) & 0x55u);
            out = clamped;
        }
        const __m512d counts = _mm512_mul_pd(out, scale);
        const __m512d kept = _mm512_mask_blend_pd(
            _mm512_cmp_pd_mask(counts, least, _CMP_LT_OQ),
            _mm512_mask_blend_pd(_mm512_cmp_pd_mask(most, counts, _CMP_LT_OQ), counts, most),
            least);
        const __m512d rounded = _mm512_sub_pd(_mm512_add_pd(kept, rounder), rounder);
        const __m256i whole =
            _mm512_maskz_cvttpd_epi32(_mm512_cmp_pd_mask(kept, kept, _CMP_ORD_Q), rounded);
        const __m256i sides = _mm256_permutevar8x32_epi32(whole, split);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(iCounts + n), _mm256_castsi256_si128(sides));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(qCounts + n),
                         _mm256_extracti128_si256(sides, 1));
    }
    return clipped + CountsBaseline(samples + n, count - n, d, iCounts + n, qCounts + n);
}

CompressKernel ChosenCompress() {
    return Avx512FKernelsAllowed() ? CompressAvx512 : CompressBaseline;
}

CountsKernel ChosenCounts() {
    return Avx512FKernelsAllowed() ? CountsAvx512 : CountsBaseline;
}

}  // namespace

void CompressSamples(std::complex<double>* samples, size_t count, double halfIp3Mw) {
    static const CompressKernel kernel = ChosenCompress();
    kernel(samples, count, 1.0 / halfIp3Mw);
}

int32_t DemodulateToCounts(const std::complex<double>* samples, size_t count,
                           const Demodulator& demodulator, int32_t* iCounts, int32_t* qCounts) {
    static const CountsKernel kernel = ChosenCounts();
    return kernel(samples, count, demodulator, iCounts, qCounts);
}

}  // namespace xemba_sim
