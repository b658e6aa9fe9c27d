#include "ColumnScan.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The reference: a loop with no branch for the common case of a column whose values are all
// finite. A NaN or an infinity makes the sum of the values other than finite (so may a sum that
// overflows); such a column is scanned again, skipping the values without position.
ColumnScan ScanScalar(const double* values, int32_t count) {
    double min = kInf;
    double max = -kInf;
    double sum = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const double v = values[i];
        sum += v;
        max = v > max ? v : max;
        min = v < min ? v : min;
    }
    if (std::isfinite(sum)) return {min, max, true};
    min = kInf;
    max = -kInf;
    bool allFinite = true;
    for (int32_t i = 0; i < count; ++i) {
        const double v = values[i];
        if (!std::isfinite(v)) {
            allFinite = false;
            continue;
        }
        max = v > max ? v : max;
        min = v < min ? v : min;
    }
    return {min, max, allFinite};
}

#if defined(__x86_64__)

// `v < m ? v : m` is what the processor's minimum instruction computes: a NaN in v leaves m as it
// was. Written with the compiler's vector types, the same source becomes SSE2 code in a plain
// function and AVX2 code inlined into one built for AVX2.
// (The vector size must be a literal: the compiler drops it from a type that depends on kLanes.)
template <int kLanes>
struct Lanes;
template <>
struct Lanes<2> {
    using Doubles = double __attribute__((vector_size(16)));
    using Masks = int64_t __attribute__((vector_size(16)));
};
template <>
struct Lanes<4> {
    using Doubles = double __attribute__((vector_size(32)));
    using Masks = int64_t __attribute__((vector_size(32)));
};

// Four vectors at a time, so that the comparisons of one do not wait for those of the last.
constexpr int kUnroll = 4;

// By reference: a vector passed by value would change the calling convention between builds.
template <int kLanes>
[[gnu::always_inline]] inline void Load(const double* at, typename Lanes<kLanes>::Doubles& v) {
    std::memcpy(&v, at, sizeof v);
}

template <int kLanes>
[[gnu::always_inline]] inline double LowestLane(const typename Lanes<kLanes>::Doubles& v) {
    double lowest = v[0];
    for (int k = 1; k < kLanes; ++k) lowest = v[k] < lowest ? v[k] : lowest;
    return lowest;
}

template <int kLanes>
[[gnu::always_inline]] inline double HighestLane(const typename Lanes<kLanes>::Doubles& v) {
    double highest = v[0];
    for (int k = 1; k < kLanes; ++k) highest = v[k] > highest ? v[k] : highest;
    return highest;
}

// The extremes of all values but NaN, infinities included, and whether a NaN was among them.
template <int kLanes>
[[gnu::always_inline]] inline ColumnScan ScanIgnoringNaN(const double* values, int32_t count,
                                                         bool& sawNaN) {
    using Doubles = typename Lanes<kLanes>::Doubles;
    using Masks = typename Lanes<kLanes>::Masks;
    Doubles min[kUnroll];
    Doubles max[kUnroll];
    Masks nan[kUnroll];
    for (int u = 0; u < kUnroll; ++u) {
        min[u] = Doubles{} + kInf;
        max[u] = Doubles{} - kInf;
        nan[u] = Masks{};
    }
    int32_t i = 0;
    for (; i + kLanes * kUnroll <= count; i += kLanes * kUnroll) {
        for (int u = 0; u < kUnroll; ++u) {
            Doubles v;
            Load<kLanes>(values + i + u * kLanes, v);
            min[u] = v < min[u] ? v : min[u];
            max[u] = v > max[u] ? v : max[u];
            nan[u] |= v != v;
        }
    }
    for (int u = 1; u < kUnroll; ++u) {
        min[0] = min[u] < min[0] ? min[u] : min[0];
        max[0] = max[u] > max[0] ? max[u] : max[0];
        nan[0] |= nan[u];
    }
    double low = LowestLane<kLanes>(min[0]);
    double high = HighestLane<kLanes>(max[0]);
    bool anyNaN = false;
    for (int k = 0; k < kLanes; ++k) anyNaN = anyNaN || nan[0][k] != 0;
    for (; i < count; ++i) {
        const double v = values[i];
        low = v < low ? v : low;
        high = v > high ? v : high;
        anyNaN = anyNaN || v != v;
    }
    sawNaN = anyNaN;
    return {low, high, false};
}

// The extremes of the finite values alone: a value is finite exactly when v - v is zero.
template <int kLanes>
[[gnu::always_inline]] inline ColumnScan ScanFiniteOnly(const double* values, int32_t count) {
    using Doubles = typename Lanes<kLanes>::Doubles;
    const Doubles inf = Doubles{} + kInf;
    const Doubles zero = Doubles{};
    Doubles min[kUnroll];
    Doubles max[kUnroll];
    for (int u = 0; u < kUnroll; ++u) {
        min[u] = inf;
        max[u] = -inf;
    }
    int32_t i = 0;
    for (; i + kLanes * kUnroll <= count; i += kLanes * kUnroll) {
        for (int u = 0; u < kUnroll; ++u) {
            Doubles v;
            Load<kLanes>(values + i + u * kLanes, v);
            const auto finite = v - v == zero;
            const Doubles forMin = finite ? v : inf;
            const Doubles forMax = finite ? v : -inf;
            min[u] = forMin < min[u] ? forMin : min[u];
            max[u] = forMax > max[u] ? forMax : max[u];
        }
    }
    for (int u = 1; u < kUnroll; ++u) {
        min[0] = min[u] < min[0] ? min[u] : min[0];
        max[0] = max[u] > max[0] ? max[u] : max[0];
    }
    double low = LowestLane<kLanes>(min[0]);
    double high = HighestLane<kLanes>(max[0]);
    for (; i < count; ++i) {
        const double v = values[i];
        if (v - v != 0.0) continue;
        low = v < low ? v : low;
        high = v > high ? v : high;
    }
    return {low, high, false};
}

template <int kLanes>
[[gnu::always_inline]] inline ColumnScan ScanLanes(const double* values, int32_t count) {
    bool sawNaN = false;
    ColumnScan scan = ScanIgnoringNaN<kLanes>(values, count, sawNaN);
    // Infinities show in the extremes; then (or with a NaN) the finite values are scanned again.
    scan.allFinite = !sawNaN && scan.min != -kInf && scan.max != kInf;
    return scan.allFinite ? scan : ScanFiniteOnly<kLanes>(values, count);
}

ColumnScan ScanSse2(const double* values, int32_t count) {
    return ScanLanes<2>(values, count);
}

__attribute__((target("avx2"))) ColumnScan ScanAvx2(const double* values, int32_t count) {
    return ScanLanes<4>(values, count);
}

#endif

// Which of the values equal to an extreme the lanes kept is their own affair; only a zero's sign
// tells them apart, and the loop keeps the first.
void KeepFirstZero(const double* values, int32_t count, double& extreme) {
    if (extreme != 0.0) return;
    for (int32_t i = 0; i < count; ++i) {
        if (values[i] == 0.0) {
            extreme = values[i];
            return;
        }
    }
}

ScanKernel WidestKernel() {
    for (const ScanKernel kernel : {ScanKernel::kAvx2, ScanKernel::kSse2}) {
        if (ScanKernelRuns(kernel)) return kernel;
    }
    return ScanKernel::kScalar;
}

ScanKernel ChooseKernel() {
    const char* named = std::getenv("SWEEPDEMO_SCAN_KERNEL");
    if (named != nullptr) {
        for (const ScanKernel kernel :
             {ScanKernel::kScalar, ScanKernel::kSse2, ScanKernel::kAvx2}) {
            if (std::string_view(named) == ScanKernelName(kernel) && ScanKernelRuns(kernel)) {
                return kernel;
            }
        }
    }
    return WidestKernel();
}

}  // namespace

const char* ScanKernelName(ScanKernel kernel) {
    switch (kernel) {
        case ScanKernel::kSse2:
            return "sse2";
        case ScanKernel::kAvx2:
            return "avx2";
        case ScanKernel::kScalar:
            break;
    }
    return "scalar";
}

bool ScanKernelRuns(ScanKernel kernel) {
    switch (kernel) {
        case ScanKernel::kScalar:
            return true;
#if defined(__x86_64__)
        case ScanKernel::kSse2:
            return true;
        case ScanKernel::kAvx2:
            return __builtin_cpu_supports("avx2");
#else
        default:
            return false;
#endif
    }
    return false;
}

ScanKernel ActiveScanKernel() {
    static const ScanKernel kernel = ChooseKernel();
    return kernel;
}

ColumnScan ScanColumn(const double* values, int32_t count, ScanKernel kernel) {
    ColumnScan scan{};
    switch (kernel) {
#if defined(__x86_64__)
        case ScanKernel::kSse2:
            scan = ScanSse2(values, count);
            break;
        case ScanKernel::kAvx2:
            scan = ScanAvx2(values, count);
            break;
#endif
        default:
            return ScanScalar(values, count);
    }
    KeepFirstZero(values, count, scan.min);
    KeepFirstZero(values, count, scan.max);
    return scan;
}
