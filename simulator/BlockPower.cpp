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

inline __attribute__((always_inline)) void Accumulate(const FlatTopWindow& window,
                                                      const SweepPlan& plan, int32_t first,
                                                      int32_t last, const double* blockBins,
                                                      double* powerSums) {
    for (int32_t k = first; k < last; ++k) {
        const SweepPlan::PointTaps& point = plan.Point(k);
        const FlatTopWindow::Taps& taps = window.Row(point.row);
        const double* bins = blockBins + static_cast<size_t>(point.firstBin) * kBlockDoubles;
        // Four partial sums, so that the additions need not wait for one another.
        std::array<BinBlock, 4> sums{};
        for (size_t i = 0; i < taps.size(); i += sums.size()) {
            for (size_t lane = 0; lane < sums.size(); ++lane) {
                BinBlock bin;
                std::memcpy(&bin, bins + (i + lane) * kBlockDoubles, sizeof bin);
                sums[lane] += taps[i + lane] * bin;
            }
        }
        const BinBlock sum = (sums[0] + sums[1]) + (sums[2] + sums[3]);
        const BinBlock squares = sum * sum;
        powerSums[k - first] += ((squares[0] + squares[1]) + (squares[2] + squares[3])) +
                                ((squares[4] + squares[5]) + (squares[6] + squares[7]));
    }
}

__attribute__((target("avx512f"))) void AccumulateAvx512(const FlatTopWindow& window,
                                                         const SweepPlan& plan, int32_t first,
                                                         int32_t last, const double* blockBins,
                                                         double* powerSums) {
    Accumulate(window, plan, first, last, blockBins, powerSums);
}

__attribute__((target("avx2"))) void AccumulateAvx2(const FlatTopWindow& window,
                                                    const SweepPlan& plan, int32_t first,
                                                    int32_t last, const double* blockBins,
                                                    double* powerSums) {
    Accumulate(window, plan, first, last, blockBins, powerSums);
}

void AccumulateBaseline(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                        int32_t last, const double* blockBins, double* powerSums) {
    Accumulate(window, plan, first, last, blockBins, powerSums);
}

Kernel ChosenKernel() {
    __builtin_cpu_init();
    if (!WideKernelsAllowed()) {
        return AccumulateBaseline;
    }
    if (__builtin_cpu_supports("avx512f")) {
        return AccumulateAvx512;
    }
    if (__builtin_cpu_supports("avx2")) {
        return AccumulateAvx2;
    }
    return AccumulateBaseline;
}

}  // namespace

void AccumulateBlockPower(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                          int32_t last, const double* blockBins, double* powerSums) {
    static const Kernel kernel = ChosenKernel();
    kernel(window, plan, first, last, blockBins, powerSums);
}

}  // namespace xemba_sim
