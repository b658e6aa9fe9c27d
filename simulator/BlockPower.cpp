#include "BlockPower.h"

#include <array>
#include <cstring>

#include "VectorKernels.h"

namespace xemba_sim {
namespace {

// One kept bin of a block: four frames' real and imaginary parts.
using BinBlock = double __attribute__((vector_size(2 * kBlockFrames * sizeof(double))));
constexpr size_t kBlockDoubles = 2 * kBlockFrames;

using Kernel = void (*)(const FlatTopWindow&, const SweepPlan&, int32_t, int32_t, const double*,
                        double*);

// Adds each point's squares to its power sum: ((s0 + s1) + (s2 + s3)) + ((s4 + s5) + (s6 + s7)).
template <size_t Run>
inline __attribute__((always_inline)) void AddPowers(const std::array<BinBlock, Run>& squares,
                                                     double* powerSums) {
    for (size_t p = 0; p < Run; ++p) {
        const BinBlock& s = squares[p];
        powerSums[p] += ((s[0] + s[1]) + (s[2] + s[3])) + ((s[4] + s[5]) + (s[6] + s[7]));
    }
}

// Four points' sums at once, the same additions in vectors: pairs side by side, then halves.
template <>
inline __attribute__((always_inline)) void AddPowers(const std::array<BinBlock, 4>& squares,
                                                     double* powerSums) {
    using Sums = double __attribute__((vector_size(4 * sizeof(double))));
    const auto& [q0, q1, q2, q3] = squares;
    const BinBlock pairs01 = __builtin_shufflevector(q0, q1, 0, 8, 2, 10, 4, 12, 6, 14) +
                             __builtin_shufflevector(q0, q1, 1, 9, 3, 11, 5, 13, 7, 15);
    const BinBlock pairs23 = __builtin_shufflevector(q2, q3, 0, 8, 2, 10, 4, 12, 6, 14) +
                             __builtin_shufflevector(q2, q3, 1, 9, 3, 11, 5, 13, 7, 15);
    const BinBlock halves = __builtin_shufflevector(pairs01, pairs23, 0, 1, 8, 9, 4, 5, 12, 13) +
                            __builtin_shufflevector(pairs01, pairs23, 2, 3, 10, 11, 6, 7, 14, 15);
    Sums sums;
    std::memcpy(&sums, powerSums, sizeof sums);
    sums += __builtin_shufflevector(halves, halves, 0, 1, 2, 3) +
            __builtin_shufflevector(halves, halves, 4, 5, 6, 7);
    std::memcpy(powerSums, &sums, sizeof sums);
}

// Points that lie a bin apart, as most do, share all but one of their bins with the next: a run of
// `Run` such points reads each bin once and applies it to every point whose taps take it. Each
// point's sums still take its taps in the same order, four partial sums a point.
template <int32_t Run>
inline __attribute__((always_inline)) void AccumulateRun(const FlatTopWindow& window,
                                                         const SweepPlan& plan, int32_t first,
                                                         const double* blockBins,
                                                         double* powerSums) {
    constexpr size_t kTaps = FlatTopWindow::kTaps;
    constexpr size_t kSums = 4;
    std::array<const FlatTopWindow::Taps*, Run> taps;
    for (int32_t p = 0; p < Run; ++p) {
        taps[static_cast<size_t>(p)] = &window.Row(plan.Point(first + p).row);
    }
    const double* bins =
        blockBins + static_cast<size_t>(plan.Point(first).firstBin) * kBlockDoubles;
    // Four partial sums a point, so that the additions need not wait for one another. A sum's
    // first product starts it: a zero before it could change no more than the sign of a zero
    // sum, which the squares drop.
    std::array<std::array<BinBlock, kSums>, Run> sums;
#pragma GCC unroll 32
    for (size_t j = 0; j < kTaps + Run - 1; ++j) {
        BinBlock bin;
        std::memcpy(&bin, bins + j * kBlockDoubles, sizeof bin);
#pragma GCC unroll 4
        for (size_t p = 0; p < static_cast<size_t>(Run); ++p) {
            if (j < p || j - p >= kTaps) {
                continue;
            }
            const size_t tap = j - p;
            const BinBlock product = (*taps[p])[tap] * bin;
            sums[p][tap % kSums] = tap < kSums ? product : sums[p][tap % kSums] + product;
        }
    }
    std::array<BinBlock, Run> squares;
#pragma GCC unroll 4
    for (size_t p = 0; p < static_cast<size_t>(Run); ++p) {
        const BinBlock sum = (sums[p][0] + sums[p][1]) + (sums[p][2] + sums[p][3]);
        squares[p] = sum * sum;
    }
    AddPowers(squares, powerSums);
}

template <int32_t Run>
inline __attribute__((always_inline)) void Accumulate(const FlatTopWindow& window,
                                                      const SweepPlan& plan, int32_t first,
                                                      int32_t last, const double* blockBins,
                                                      double* powerSums) {
    int32_t k = first;
    while (k < last) {
        const int32_t firstBin = plan.Point(k).firstBin;
        bool run = k + Run <= last;
        for (int32_t p = 1; run && p < Run; ++p) {
            run = plan.Point(k + p).firstBin == firstBin + p;
        }
        if (run) {
            AccumulateRun<Run>(window, plan, k, blockBins, powerSums + (k - first));
            k += Run;
        } else {
            AccumulateRun<1>(window, plan, k, blockBins, powerSums + (k - first));
            ++k;
        }
    }
}

__attribute__((target("avx512f"))) void AccumulateAvx512(const FlatTopWindow& window,
                                                         const SweepPlan& plan, int32_t first,
                                                         int32_t last, const double* blockBins,
                                                         double* powerSums) {
    Accumulate<4>(window, plan, first, last, blockBins, powerSums);
}

__attribute__((target("avx2"))) void AccumulateAvx2(const FlatTopWindow& window,
                                                    const SweepPlan& plan, int32_t first,
                                                    int32_t last, const double* blockBins,
                                                    double* powerSums) {
    Accumulate<2>(window, plan, first, last, blockBins, powerSums);
}

void AccumulateBaseline(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                        int32_t last, const double* blockBins, double* powerSums) {
    Accumulate<2>(window, plan, first, last, blockBins, powerSums);
}

Kernel ChosenKernel() {
    if (Avx512FKernelsAllowed()) return AccumulateAvx512;
    return Avx2KernelsAllowed() ? AccumulateAvx2 : AccumulateBaseline;
}

}  // namespace

void AccumulateBlockPower(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                          int32_t last, const double* blockBins, double* powerSums) {
    static const Kernel kernel = ChosenKernel();
    kernel(window, plan, first, last, blockBins, powerSums);
}

}  // namespace xemba_sim
