#include "NoisePower.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

#include "BlockPower.h"
#include "VectorKernels.h"

// The helpers below pass vectors by value, and GCC notes that the plain form passes them
// otherwise than the wide ones would; all of them are inlined into their kernel and none is seen
// outside this file, so no vector ever crosses a call between the two.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace xemba_sim {
namespace {

// Points side by side: eight, or sixteen where the registers hold sixteen taps of that many.
template <size_t Lanes>
struct Vectors;
template <>
struct Vectors<8> {
    using Points = float __attribute__((vector_size(8 * sizeof(float))));
    using Sums = double __attribute__((vector_size(8 * sizeof(double))));
};
template <>
struct Vectors<16> {
    using Points = float __attribute__((vector_size(16 * sizeof(float))));
    using Sums = double __attribute__((vector_size(16 * sizeof(double))));
};
// A frame's real parts and its imaginary parts: each a row of the block.
constexpr size_t kRows = 2 * kBlockFrames;
constexpr size_t kTaps = FlatTopWindow::kTaps;

using Kernel = void (*)(const FlatTopWindow&, const SweepPlan&, int32_t, int32_t, const float*,
                        int32_t, double*);

template <class Value>
inline __attribute__((always_inline)) Value Load(const float* at) {
    Value value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Lambdas hand their vectors back through a reference: GCC's note on vectors returned by the
// plain form would otherwise come for each of them, without a place to set it aside.

// The squares of the rows' sums, each taken as soon as its row is summed, summed
// ((r0 + r1) + (r2 + r3)) + ((r4 + r5) + (r6 + r7)).
template <class Value, class RowSum>
inline __attribute__((always_inline)) Value RowsPower(const RowSum& rowSum) {
    std::array<Value, kRows> squares;
    for (size_t row = 0; row < kRows; ++row) {
        Value sum;
        rowSum(row, sum);
        squares[row] = sum * sum;
    }
    return ((squares[0] + squares[1]) + (squares[2] + squares[3])) +
           ((squares[4] + squares[5]) + (squares[6] + squares[7]));
}

// A row's sum over the taps: four partial sums, so that the additions need not wait for one
// another, tap i going to sum i % 4 in the taps' order, then (s0 + s1) + (s2 + s3).
template <class Value, class Product, size_t... Tap>
inline __attribute__((always_inline)) Value TapSum(const Product& product,
                                                   std::index_sequence<Tap...>) {
    constexpr size_t kSums = 4;
    std::array<Value, kSums> sums;
    const auto add = [&sums, &product](auto tap) {
        Value term;
        product(tap, term);
        sums[tap % kSums] = tap < kSums ? term : sums[tap % kSums] + term;
    };
    (add(std::integral_constant<size_t, Tap>()), ...);
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// One point, its lowest tap's bins at `at`.
inline float PointPower(const FlatTopWindow::SingleTaps& taps, const float* at, size_t stride) {
    return RowsPower<float>([&taps, at, stride](size_t row, float& sum) {
        const float* bins = at + row * stride;
        sum = TapSum<float>([&taps, bins](auto tap, float& term) { term = taps[tap] * bins[tap]; },
                            std::make_index_sequence<kTaps>());
    });
}

// Points side by side, one bin apart, read the bins from the first one's lowest tap to the last
// one's highest in a few vectors: one from every Lanes-th bin, the last one moved down to end at
// the highest bin read.
template <size_t Lanes>
constexpr size_t kRowVectors = (kTaps - 1 + Lanes + Lanes - 1) / Lanes;
template <size_t Lanes>
constexpr size_t VectorStart(size_t vector) {
    return std::min(vector * Lanes, kTaps - 1);
}
// Where lane `lane` of tap `tap` lies in the vector that holds the tap's lowest bin, followed by
// the next.
template <size_t Lanes>
constexpr int Index(size_t tap, size_t lane) {
    const size_t vector = tap / Lanes;
    const size_t bin = tap + lane;
    const size_t start = VectorStart<Lanes>(vector);
    return static_cast<int>(bin < start + Lanes ? bin - start
                                                : Lanes + bin - VectorStart<Lanes>(vector + 1));
}

// The bins of tap `Tap` for the points side by side.
template <size_t Tap, class Points, size_t... Lane>
inline __attribute__((always_inline)) Points TapBins(
    const std::array<Points, kRowVectors<sizeof...(Lane)>>& bins, std::index_sequence<Lane...>) {
    constexpr size_t kLanes = sizeof...(Lane);
    return __builtin_shufflevector(bins[Tap / kLanes], bins[Tap / kLanes + 1],
                                   Index<kLanes>(Tap, Lane)...);
}

// A row's sum for points side by side; `at` holds the first point's lowest tap's bins. Every bin
// is loaded once and shifted into place for each tap.
template <class Points, size_t Lanes>
inline __attribute__((always_inline)) Points RowSum(const std::array<Points, kTaps>& taps,
                                                    const float* at) {
    std::array<Points, kRowVectors<Lanes>> bins;
    for (size_t j = 0; j < bins.size(); ++j) {
        bins[j] = Load<Points>(at + VectorStart<Lanes>(j));
    }
    return TapSum<Points>(
        [&taps, &bins](auto tap, Points& term) {
            term =
                taps[tap] * TapBins<decltype(tap)::value>(bins, std::make_index_sequence<Lanes>());
        },
        std::make_index_sequence<kTaps>());
}

template <size_t Lanes>
inline __attribute__((always_inline)) void Accumulate(const FlatTopWindow& window,
                                                      const SweepPlan& plan, int32_t first,
                                                      int32_t last, const float* bins,
                                                      int32_t keptBins, double* powerSums) {
    using Points = typename Vectors<Lanes>::Points;
    using Sums = typename Vectors<Lanes>::Sums;
    constexpr auto kPoints = static_cast<int32_t>(Lanes);
    const auto stride = static_cast<size_t>(keptBins);
    // Each lane's number.
    Points lanes;
    for (size_t i = 0; i < Lanes; ++i) {
        lanes[i] = static_cast<float>(i);
    }
    int32_t k = first;
    while (k < last) {
        const SweepPlan::PointTaps& lowest = plan.Point(k);
        // Eight points a bin apart, as nearly all are, read eight neighbouring bins at each tap.
        bool apart = k + kPoints <= last;
        bool sameRow = true;
        for (int32_t p = 1; apart && p < kPoints; ++p) {
            apart = plan.Point(k + p).firstBin == lowest.firstBin + p;
            sameRow = sameRow && plan.Point(k + p).row == lowest.row;
        }
        if (!apart) {
            const FlatTopWindow::SingleTaps& taps = window.SingleRow(lowest.row);
            powerSums[k - first] +=
                static_cast<double>(PointPower(taps, bins + lowest.firstBin, stride));
            ++k;
            continue;
        }
        // Tap i of each point. The row of taps changes every few dozen points, so each lane
        // takes the taps of the first point and then of every later one whose row differs, for
        // that lane on.
        std::array<Points, kTaps> taps;
        const FlatTopWindow::SingleTaps& firstRow = window.SingleRow(lowest.row);
        for (size_t i = 0; i < kTaps; ++i) {
            taps[i] = Points{} + firstRow[i];
        }
        for (int32_t p = 1; !sameRow && p < kPoints; ++p) {
            const uint16_t row = plan.Point(k + p).row;
            if (row == plan.Point(k + p - 1).row) {
                continue;
            }
            const FlatTopWindow::SingleTaps& taken = window.SingleRow(row);
            const auto from = lanes >= static_cast<float>(p);
            for (size_t i = 0; i < kTaps; ++i) {
                taps[i] = from ? Points{} + taken[i] : taps[i];
            }
        }
        const float* at = bins + lowest.firstBin;
        const Points power = RowsPower<Points>([&taps, at, stride](size_t row, Points& sum) {
            sum = RowSum<Points, Lanes>(taps, at + row * stride);
        });
        Sums powers;
        std::memcpy(&powers, powerSums + (k - first), sizeof powers);
        powers += __builtin_convertvector(power, Sums);
        std::memcpy(powerSums + (k - first), &powers, sizeof powers);
        k += kPoints;
    }
}

__attribute__((target("avx512f,avx512vl"))) void AccumulateAvx512(
    const FlatTopWindow& window, const SweepPlan& plan, int32_t first, int32_t last,
    const float* bins, int32_t keptBins, double* powerSums) {
    Accumulate<16>(window, plan, first, last, bins, keptBins, powerSums);
}

__attribute__((target("avx2"))) void AccumulateAvx2(const FlatTopWindow& window,
                                                    const SweepPlan& plan, int32_t first,
                                                    int32_t last, const float* bins,
                                                    int32_t keptBins, double* powerSums) {
    Accumulate<8>(window, plan, first, last, bins, keptBins, powerSums);
}

void AccumulateBaseline(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                        int32_t last, const float* bins, int32_t keptBins, double* powerSums) {
    Accumulate<8>(window, plan, first, last, bins, keptBins, powerSums);
}

Kernel ChosenKernel() {
    if (Avx512VlKernelsAllowed()) return AccumulateAvx512;
    return Avx2KernelsAllowed() ? AccumulateAvx2 : AccumulateBaseline;
}

}  // namespace

void AccumulateNoisePower(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                          int32_t last, const float* bins, int32_t keptBins, double* powerSums) {
    static const Kernel kernel = ChosenKernel();
    kernel(window, plan, first, last, bins, keptBins, powerSums);
}

}  // namespace xemba_sim
