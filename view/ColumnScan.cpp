#include "ColumnScan.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A value is finite exactly when v - v is zero: NaN and infinities give NaN.
[[gnu::always_inline]] inline bool IsFinite(double v) {
    return v - v == 0.0;
}

// Keeps the runs the scan closes, and the column's extremes and first finite point.
class RunCollector {
public:
    RunCollector(const double* values, int32_t end, std::vector<ValueRun>& runs)
        : m_values(values), m_end(end), m_runs(runs) {}

    [[gnu::always_inline]] void Close(int32_t begin, int32_t end, double low, double high) {
        m_low = low < m_low ? low : m_low;
        m_high = high > m_high ? high : m_high;
        if (m_firstFinite < 0) m_firstFinite = begin;
        if (end - begin > 1 || end == m_end) {
            m_runs.push_back({begin, end, low, high, m_values[end - 1]});
        }
    }
    ColumnScan Result() const { return {m_low, m_high, m_firstFinite < 0 ? m_end : m_firstFinite}; }

private:
    const double* m_values;
    int32_t m_end;
    std::vector<ValueRun>& m_runs;
    double m_low = kInf;
    double m_high = -kInf;
    int32_t m_firstFinite = -1;
};

// The reference: a plain loop over the points.
ColumnScan ScanScalar(const double* values, int32_t begin, int32_t end,
                      std::vector<ValueRun>& runs) {
    RunCollector found(values, end, runs);
    for (int32_t i = begin; i < end;) {
        if (!IsFinite(values[i])) {
            ++i;
            continue;
        }
        const int32_t runBegin = i;
        double low = values[i];
        double high = low;
        for (++i; i < end && IsFinite(values[i]); ++i) {
            const double v = values[i];
            low = v < low ? v : low;
            high = v > high ? v : high;
        }
        found.Close(runBegin, i, low, high);
    }
    return found.Result();
}

#if defined(__x86_64__)

// below[n][k]: all bits set for the lanes k < n of a block of at most 16 lanes.
struct LaneMasks {
    int64_t below[17][16];
};
constexpr LaneMasks MakeLaneMasks() {
    LaneMasks masks{};
    for (int n = 0; n <= 16; ++n) {
        for (int k = 0; k < 16; ++k) masks.below[n][k] = k < n ? -1 : 0;
    }
    return masks;
}
constexpr LaneMasks kLaneMasks = MakeLaneMasks();

// The same vector scan for SSE2 and for AVX2. (A vector's size must be a literal.)
namespace sse2 {
constexpr int kLanes = 2;
using Doubles = double __attribute__((vector_size(16)));
using Bits = int64_t __attribute__((vector_size(16)));
using Unaligned = double __attribute__((vector_size(16), aligned(8), may_alias));
[[gnu::always_inline]] inline uint32_t LaneBits(Bits lanes) {
    return static_cast<uint32_t>(_mm_movemask_pd(reinterpret_cast<__m128d>(lanes)));
}
// v - v is NaN exactly where v is not finite. (SSE2 has no comparison of 64-bit integers.)
[[gnu::always_inline]] inline Bits Gaps(Doubles v) {
    return v - v != Doubles{};
}
[[gnu::always_inline]] inline Doubles SwapHalves(Doubles v) {
    return __builtin_shufflevector(v, v, 1, 0);
}
[[gnu::always_inline]] inline Doubles SwapNeighbours(Doubles v) {
    return v;  // of two lanes, SwapHalves took the neighbour already
}
#include "LaneScan.inc"
}  // namespace sse2

// Every function of the AVX2 scan is built for AVX2, and only it.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
namespace avx2 {
constexpr int kLanes = 4;
using Doubles = double __attribute__((vector_size(32)));
using Bits = int64_t __attribute__((vector_size(32)));
using Unaligned = double __attribute__((vector_size(32), aligned(8), may_alias));
[[gnu::always_inline]] inline uint32_t LaneBits(Bits lanes) {
    return static_cast<uint32_t>(_mm256_movemask_pd(reinterpret_cast<__m256d>(lanes)));
}
// A value is not finite exactly when its magnitude's bits exceed those of the largest finite
// double: one integer comparison, which decides it sooner than v - v does.
[[gnu::always_inline]] inline Bits Gaps(Doubles v) {
    Bits bits;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits & INT64_MAX) > Bits{} + 0x7FEFFFFFFFFFFFFF;
}
[[gnu::always_inline]] inline Doubles SwapHalves(Doubles v) {
    return __builtin_shufflevector(v, v, 2, 3, 0, 1);
}
[[gnu::always_inline]] inline Doubles SwapNeighbours(Doubles v) {
    return __builtin_shufflevector(v, v, 1, 0, 3, 2);
}
#include "LaneScan.inc"
}  // namespace avx2
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

#endif

ScanKernel WidestKernel() {
    for (const ScanKernel kernel : {ScanKernel::kAvx2, ScanKernel::kSse2}) {
        if (ScanKernelSupported(kernel)) return kernel;
    }
    return ScanKernel::kScalar;
}

ScanKernel ChooseKernel() {
    const char* named = std::getenv("SWEEPDEMO_SCAN_KERNEL");
    if (named != nullptr) {
        for (const ScanKernel kernel :
             {ScanKernel::kScalar, ScanKernel::kSse2, ScanKernel::kAvx2}) {
            if (std::string_view(named) == ScanKernelName(kernel) && ScanKernelSupported(kernel)) {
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

bool ScanKernelSupported(ScanKernel kernel) {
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

ColumnScan ScanColumn(const double* values, int32_t begin, int32_t end, ScanKernel kernel,
                      std::vector<ValueRun>& runs, bool likelyGaps) {
    switch (kernel) {
#if defined(__x86_64__)
        case ScanKernel::kSse2:
            return sse2::ScanLanes(values, begin, end, likelyGaps, runs);
        case ScanKernel::kAvx2:
            return avx2::ScanLanes(values, begin, end, likelyGaps, runs);
#endif
        default:
            return ScanScalar(values, begin, end, runs);
    }
}
