#include "NormalLanes.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "VectorKernels.h"
#include "Ziggurat.h"

namespace xemba_sim {
namespace {

using Kernel = void (*)(NormalLanes::Words&, Xoshiro&, double*, size_t);
constexpr size_t kLanes = NormalLanes::kLanes;

// Each lane's stream, from word w of every lane's state in words[w], and back.
std::array<Xoshiro, kLanes> LanesOf(const NormalLanes::Words& words) {
    std::array<Xoshiro, kLanes> lanes;
    for (size_t lane = 0; lane < kLanes; ++lane) {
        for (size_t w = 0; w < 4; ++w) {
            lanes[lane].state[w] = words[w][lane];
        }
    }
    return lanes;
}

void StoreLanes(const std::array<Xoshiro, kLanes>& lanes, NormalLanes::Words& words) {
    for (size_t lane = 0; lane < kLanes; ++lane) {
        for (size_t w = 0; w < 4; ++w) {
            words[w][lane] = lanes[lane].state[w];
        }
    }
}

// One lane at a time: what the vector kernel computes, draw for draw. A draw in the tail or a
// layer's wedge is settled from the `retry` stream, in the order of the values, so that the lanes
// never wait on it.
void FillBaseline(NormalLanes::Words& words, Xoshiro& retry, double* values, size_t count) {
    std::array<Xoshiro, kLanes> lanes = LanesOf(words);
    for (size_t i = 0; i < count; i += kLanes) {
        for (size_t lane = 0; lane < kLanes; ++lane) {
            const uint64_t drawn = lanes[lane].Next();
            const double x = Abscissa(drawn);
            values[i + lane] =
                InsideLayer(drawn, x) ? Signed(drawn, x) : OuterNormal(retry, drawn, x);
        }
    }
    StoreLanes(lanes, words);
}

// One step of every lane's xoshiro256**, its multiplications by 5 and 9 as shifts and additions.
__attribute__((target("avx512f"))) inline __m512i NextDraws(__m512i (&s)[4]) {
    // Every lane: the masked forms leave GCC no undefined register to warn about.
    constexpr __mmask8 kAll = 0xff;
    const __m512i times5 = _mm512_add_epi64(_mm512_maskz_slli_epi64(kAll, s[1], 2), s[1]);
    const __m512i rotated = _mm512_maskz_rol_epi64(kAll, times5, 7);
    const __m512i drawn = _mm512_add_epi64(_mm512_maskz_slli_epi64(kAll, rotated, 3), rotated);
    const __m512i t = _mm512_maskz_slli_epi64(kAll, s[1], 17);
    s[2] = _mm512_xor_si512(s[2], s[0]);
    s[3] = _mm512_xor_si512(s[3], s[1]);
    s[1] = _mm512_xor_si512(s[1], s[2]);
    s[0] = _mm512_xor_si512(s[0], s[3]);
    s[2] = _mm512_xor_si512(s[2], t);
    s[3] = _mm512_maskz_rol_epi64(kAll, s[3], 45);
    return drawn;
}

// Values a vector pass draws before it settles the draws that fell outside their layers: their
// masks fit in a few words on the stack.
constexpr size_t kPassValues = 512;

// The draws of values that fell outside their layers, in the order of the values: the pass left
// each one's bits in its place, and `settle` takes them.
template <class Value, class Settle>
void SettleOutside(const std::array<uint64_t, kPassValues / 64>& outside, Value* values,
                   const Settle& settle) {
    for (size_t word = 0; word < outside.size(); ++word) {
        for (uint64_t bits = outside[word]; bits != 0; bits &= bits - 1) {
            Value& value = values[word * 64 + static_cast<size_t>(std::countr_zero(bits))];
            value = settle(value);
        }
    }
}

__attribute__((target("avx512f,avx512dq"))) void FillAvx512(NormalLanes::Words& words,
                                                            Xoshiro& retry, double* values,
                                                            size_t count) {
    __m512i s[4];
    for (size_t w = 0; w < 4; ++w) {
        s[w] = _mm512_loadu_si512(words[w].data());
    }
    // Every lane: the masked forms leave GCC no undefined register to warn about.
    constexpr __mmask8 kAll = 0xff;
    const __m512i layerBits = _mm512_set1_epi64(0xff);
    const __m512i signBit = _mm512_set1_epi64(0x100);
    const __m512d unit = _mm512_set1_pd(0x1.0p-53);
    for (size_t pass = 0; pass < count; pass += kPassValues) {
        const size_t passCount = std::min(kPassValues, count - pass);
        double* passValues = values + pass;
        // Which values fell outside their layers, a bit each.
        alignas(64) std::array<uint64_t, kPassValues / 64> outside{};
        auto* outsideBytes = reinterpret_cast<unsigned char*>(outside.data());
        for (size_t i = 0; i < passCount; i += kLanes) {
            const __m512i drawn = NextDraws(s);
            // The ziggurat, as Abscissa, InsideLayer and Signed take it for one draw.
            // The layers' widths by plain loads: they cost less than a gather's on processors
            // whose gathers fetch one element at a time.
            alignas(64) std::array<uint64_t, kLanes> layers;
            alignas(64) std::array<double, kLanes> widths;
            alignas(64) std::array<double, kLanes> nextWidths;
            _mm512_store_si512(layers.data(), _mm512_and_si512(drawn, layerBits));
            for (size_t lane = 0; lane < kLanes; ++lane) {
                widths[lane] = kZiggurat.x[layers[lane]];
                nextWidths[lane] = kZiggurat.x[layers[lane] + 1];
            }
            const __m512d width = _mm512_load_pd(widths.data());
            const __m512d nextWidth = _mm512_load_pd(nextWidths.data());
            const __m512d x = _mm512_mul_pd(
                _mm512_mul_pd(
                    _mm512_maskz_cvtepi64_pd(kAll, _mm512_maskz_srli_epi64(kAll, drawn, 11)), unit),
                width);
            const __mmask8 inside = _mm512_cmp_pd_mask(x, nextWidth, _CMP_LT_OQ);
            const __m512i sign =
                _mm512_maskz_slli_epi64(kAll, _mm512_and_si512(drawn, signBit), 55);
            const __m512i signedX = _mm512_xor_si512(_mm512_castpd_si512(x), sign);
            // A draw outside its layer keeps its bits in its value's place until the pass ends.
            _mm512_storeu_si512(passValues + i, _mm512_mask_blend_epi64(inside, drawn, signedX));
            outsideBytes[i / kLanes] = static_cast<unsigned char>(~inside);
        }
        SettleOutside(outside, passValues, [&retry](double value) {
            const auto drawn = std::bit_cast<uint64_t>(value);
            return OuterNormal(retry, drawn, Abscissa(drawn));
        });
    }
    for (size_t w = 0; w < 4; ++w) {
        _mm512_storeu_si512(words[w].data(), s[w]);
    }
}

Kernel ChosenKernel() {
    return Avx512DqKernelsAllowed() ? FillAvx512 : FillBaseline;
}

using SingleKernel = void (*)(NormalLanes::Words&, NormalLanes::Words&, Xoshiro&, float*, size_t);

// A pass of the single-precision lanes leaves the draws outside their layers in their values'
// places, their positions listed in order. Then each sixteen of them take a step of the wedge
// lanes, a uniform each, for the test of their wedge; what fails it is drawn again from the
// retry stream, in the order of the values.
using Pending = std::array<uint32_t, kPassValues>;
constexpr size_t kSingleValues = 2 * kLanes;

// Which of the `count` values listed at `pending`, at most sixteen, lie under their wedges, given
// a uniform each: a bit each.
uint32_t UnderWedges(const float* values, const uint32_t* pending, size_t count,
                     const std::array<uint32_t, kSingleValues>& uniforms) {
    uint32_t under = 0;
    for (size_t j = 0; j < count; ++j) {
        const auto drawn = std::bit_cast<uint32_t>(values[pending[j]]);
        if (UnderSingleWedge(drawn, SingleAbscissa(drawn), SingleUniform(uniforms[j]))) {
            under |= 1u << j;
        }
    }
    return under;
}

// Settles the listed values that lie under their wedges (`under`, a bit each, sixteen to a
// word) and draws the others again.
void SettleSingle(const Pending& pending, size_t count,
                  const std::array<uint32_t, kPassValues / kSingleValues>& under, Xoshiro& retry,
                  float* values) {
    for (size_t k = 0; k < count; ++k) {
        float& value = values[pending[k]];
        const auto drawn = std::bit_cast<uint32_t>(value);
        value = (under[k / kSingleValues] >> (k % kSingleValues) & 1) != 0
                    ? SignedSingle(drawn, SingleAbscissa(drawn))
                    : RedrawnSingleNormal(retry, drawn);
    }
}

// One lane at a time, as FillSingleAvx512, two values a draw.
void FillSingleBaseline(NormalLanes::Words& words, NormalLanes::Words& wedgeWords, Xoshiro& retry,
                        float* values, size_t count) {
    std::array<Xoshiro, kLanes> lanes = LanesOf(words);
    std::array<Xoshiro, kLanes> wedgeLanes = LanesOf(wedgeWords);
    const auto halves = [](std::array<Xoshiro, kLanes>& from) {
        std::array<uint32_t, kSingleValues> drawn;
        for (size_t lane = 0; lane < kLanes; ++lane) {
            const uint64_t both = from[lane].Next();
            drawn[2 * lane] = static_cast<uint32_t>(both);
            drawn[2 * lane + 1] = static_cast<uint32_t>(both >> 32);
        }
        return drawn;
    };
    for (size_t pass = 0; pass < count; pass += kPassValues) {
        const size_t passCount = std::min(kPassValues, count - pass);
        float* passValues = values + pass;
        Pending pending;
        size_t outside = 0;
        for (size_t i = 0; i < passCount; i += kSingleValues) {
            const std::array<uint32_t, kSingleValues> drawn = halves(lanes);
            for (size_t j = 0; j < kSingleValues; ++j) {
                const float x = SingleAbscissa(drawn[j]);
                if (InsideSingleLayer(drawn[j], x)) {
                    passValues[i + j] = SignedSingle(drawn[j], x);
                } else {
                    passValues[i + j] = std::bit_cast<float>(drawn[j]);
                    pending[outside++] = static_cast<uint32_t>(i + j);
                }
            }
        }
        std::array<uint32_t, kPassValues / kSingleValues> under{};
        for (size_t k = 0; k < outside; k += kSingleValues) {
            under[k / kSingleValues] =
                UnderWedges(passValues, pending.data() + k, std::min(kSingleValues, outside - k),
                            halves(wedgeLanes));
        }
        SettleSingle(pending, outside, under, retry, passValues);
    }
    StoreLanes(lanes, words);
    StoreLanes(wedgeLanes, wedgeWords);
}

// SingleDensity, sixteen at a time.
__attribute__((target("avx512f"))) inline __m512 SingleDensityAvx512(__m512 x) {
    // Every lane: the masked forms leave GCC no undefined register to warn about.
    constexpr __mmask16 kEveryValue = 0xffff;
    const __m512 t = _mm512_mul_ps(_mm512_mul_ps(_mm512_set1_ps(-0.5f), x), x);
    const __m512 n =
        _mm512_maskz_roundscale_ps(kEveryValue, _mm512_mul_ps(t, _mm512_set1_ps(kSingleLog2e)),
                                   _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    const __m512 r =
        _mm512_sub_ps(_mm512_sub_ps(t, _mm512_mul_ps(n, _mm512_set1_ps(kSingleLn2High))),
                      _mm512_mul_ps(n, _mm512_set1_ps(kSingleLn2Low)));
    __m512 p = _mm512_set1_ps(kSingleExpTerms[0]);
    for (size_t k = 1; k < kSingleExpTerms.size(); ++k) {
        p = _mm512_add_ps(_mm512_mul_ps(p, r), _mm512_set1_ps(kSingleExpTerms[k]));
    }
    return _mm512_maskz_scalef_ps(kEveryValue, p, n);
}

// Each lane's entry of a table of the 256 layers, held in vector registers rather than fetched a
// lane at a time: two-table permutes pick among 32 entries by the layer's low five bits, and its
// three high bits choose among them. `highBits` has bits 5, 6 and 7 of every lane's layer.
__attribute__((target("avx512f"))) inline __m512 LayerValues(
    const float* table, __m512i layer, const std::array<__mmask16, 3>& highBits) {
    constexpr size_t kPerVector = 16;
    constexpr size_t kPicked = 8;
    __m512 picked[kPicked];
    for (size_t j = 0; j < kPicked; ++j) {
        picked[j] = _mm512_permutex2var_ps(_mm512_loadu_ps(table + 2 * j * kPerVector), layer,
                                           _mm512_loadu_ps(table + (2 * j + 1) * kPerVector));
    }
    for (size_t bit = 0, count = kPicked; bit < highBits.size(); ++bit, count /= 2) {
        for (size_t j = 0; j < count / 2; ++j) {
            picked[j] = _mm512_mask_blend_ps(highBits[bit], picked[2 * j], picked[2 * j + 1]);
        }
    }
    return picked[0];
}

// The draws' sixteen 32-bit halves through the ziggurat, as FillSingleBaseline takes them.
__attribute__((target("avx512f"))) void FillSingleAvx512(NormalLanes::Words& words,
                                                         NormalLanes::Words& wedgeWords,
                                                         Xoshiro& retry, float* values,
                                                         size_t count) {
    __m512i s[4];
    __m512i wedge[4];
    for (size_t w = 0; w < 4; ++w) {
        s[w] = _mm512_loadu_si512(words[w].data());
        wedge[w] = _mm512_loadu_si512(wedgeWords[w].data());
    }
    constexpr __mmask16 kAllValues = 0xffff;
    const __m512i layerBits = _mm512_set1_epi32(0xff);
    const __m512i signBit = _mm512_set1_epi32(0x100);
    const __m512i positions =
        _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    for (size_t pass = 0; pass < count; pass += kPassValues) {
        const size_t passCount = std::min(kPassValues, count - pass);
        float* passValues = values + pass;
        alignas(64) Pending pending;
        size_t outside = 0;
        for (size_t i = 0; i < passCount; i += kSingleValues) {
            const __m512i drawn = NextDraws(s);
            const __m512i layer = _mm512_and_si512(drawn, layerBits);
            const std::array<__mmask16, 3> highBits = {
                _mm512_test_epi32_mask(layer, _mm512_set1_epi32(0x20)),
                _mm512_test_epi32_mask(layer, _mm512_set1_epi32(0x40)),
                _mm512_test_epi32_mask(layer, _mm512_set1_epi32(0x80))};
            const __m512 width = LayerValues(kSingleZiggurat.width.data(), layer, highBits);
            const __m512 inner = LayerValues(kSingleZiggurat.inner.data(), layer, highBits);
            const __m512 x = _mm512_mul_ps(
                _mm512_maskz_cvtepi32_ps(kAllValues, _mm512_maskz_srli_epi32(kAllValues, drawn, 9)),
                width);
            const __mmask16 inside = _mm512_cmp_ps_mask(x, inner, _CMP_LT_OQ);
            const __m512i sign =
                _mm512_maskz_slli_epi32(kAllValues, _mm512_and_si512(drawn, signBit), 23);
            const __m512i signedX = _mm512_xor_si512(_mm512_castps_si512(x), sign);
            // A draw outside its layer keeps its bits in its value's place until the pass ends,
            // its position listed.
            _mm512_storeu_si512(passValues + i, _mm512_mask_blend_epi32(inside, drawn, signedX));
            const auto outsideLanes = static_cast<__mmask16>(~inside);
            _mm512_storeu_si512(
                pending.data() + outside,
                _mm512_maskz_compress_epi32(
                    outsideLanes,
                    _mm512_add_epi32(positions, _mm512_set1_epi32(static_cast<int>(i)))));
            outside += static_cast<size_t>(__builtin_popcount(outsideLanes));
        }
        alignas(64) std::array<uint32_t, kPassValues / kSingleValues> under{};
        for (size_t k = 0; k < outside; k += kSingleValues) {
            const auto listed =
                static_cast<__mmask16>((1u << std::min(kSingleValues, outside - k)) - 1u);
            const __m512i at = _mm512_maskz_loadu_epi32(listed, pending.data() + k);
            const __m512i drawn =
                _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), listed, at, passValues, 4);
            const __m512i layer = _mm512_and_si512(drawn, layerBits);
            const __m512 width = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), listed, layer,
                                                          kSingleZiggurat.width.data(), 4);
            const __m512 lower = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), listed, layer,
                                                          kSingleZiggurat.lower.data(), 4);
            const __m512 upper = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), listed, layer,
                                                          kSingleZiggurat.lower.data() + 1, 4);
            const __m512 x = _mm512_mul_ps(
                _mm512_maskz_cvtepi32_ps(kAllValues, _mm512_maskz_srli_epi32(kAllValues, drawn, 9)),
                width);
            // SingleUniform of the wedge lanes' halves.
            const __m512i heights = NextDraws(wedge);
            const __m512 uniform = _mm512_mul_ps(
                _mm512_add_ps(_mm512_maskz_cvtepi32_ps(
                                  kAllValues, _mm512_maskz_srli_epi32(kAllValues, heights, 9)),
                              _mm512_set1_ps(0.5f)),
                _mm512_set1_ps(0x1.0p-23f));
            const __m512 y =
                _mm512_add_ps(lower, _mm512_mul_ps(uniform, _mm512_sub_ps(upper, lower)));
            const __mmask16 underWedge = listed & _mm512_test_epi32_mask(layer, layerBits) &
                                         _mm512_cmp_ps_mask(y, SingleDensityAvx512(x), _CMP_LT_OQ);
            under[k / kSingleValues] = underWedge;
        }
        SettleSingle(pending, outside, under, retry, passValues);
    }
    for (size_t w = 0; w < 4; ++w) {
        _mm512_storeu_si512(words[w].data(), s[w]);
        _mm512_storeu_si512(wedgeWords[w].data(), wedge[w]);
    }
}

SingleKernel ChosenSingleKernel() {
    return Avx512FKernelsAllowed() ? FillSingleAvx512 : FillSingleBaseline;
}

}  // namespace

void NormalLanes::Seed(uint64_t& splitMix) {
    for (uint64_t& word : m_retry.state) {
        word = SplitMix(splitMix);
    }
    for (auto& word : m_words) {
        for (uint64_t& lane : word) {
            lane = SplitMix(splitMix);
        }
    }
    for (auto& word : m_wedgeWords) {
        for (uint64_t& lane : word) {
            lane = SplitMix(splitMix);
        }
    }
}

void NormalLanes::Fill(double* values, size_t count) {
    static const Kernel kernel = ChosenKernel();
    kernel(m_words, m_retry, values, count);
}

void NormalLanes::FillSingle(float* values, size_t count) {
    static const SingleKernel kernel = ChosenSingleKernel();
    kernel(m_words, m_wedgeWords, m_retry, values, count);
}

}  // namespace xemba_sim
