#include "ColumnScan.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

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

// `v < m ? v : m` is what the processor's minimum instruction computes. Written with the
// compiler's vector types, the same source becomes SSE2 code in a plain function and AVX2 code
// inlined into one built for AVX2.
// (The vector size must be a literal: the compiler drops it from a type that depends on kLanes.)
template <int kLanes>
struct Lanes;
template <>
struct Lanes<2> {
    using Doubles = double __attribute__((vector_size(16)));
    using Bits = uint64_t __attribute__((vector_size(16)));
    using Unaligned = double __attribute__((vector_size(16), aligned(8), may_alias));
};
template <>
struct Lanes<4> {
    using Doubles = double __attribute__((vector_size(32)));
    using Bits = uint64_t __attribute__((vector_size(32)));
    using Unaligned = double __attribute__((vector_size(32), aligned(8), may_alias));
};

// The extremes of the open run's values that the lanes took, four vectors at a time so that the
// comparisons of one do not wait for those of the last. Named, not an array: the compiler keeps
// them in registers then.
template <int kLanes>
struct LaneExtremes {
    using Doubles = typename Lanes<kLanes>::Doubles;

    [[gnu::always_inline]] void Reset() {
        min0 = min1 = min2 = min3 = Doubles{} + kInf;
        max0 = max1 = max2 = max3 = Doubles{} - kInf;
    }
    [[gnu::always_inline]] static void Take(const Doubles& v, Doubles& min, Doubles& max) {
        min = v < min ? v : min;
        max = v > max ? v : max;
    }
    // Folds the lanes into low and high.
    [[gnu::always_inline]] void Fold(double& low, double& high) const {
        const Doubles min01 = min1 < min0 ? min1 : min0;
        const Doubles min23 = min3 < min2 ? min3 : min2;
        const Doubles max01 = max1 > max0 ? max1 : max0;
        const Doubles max23 = max3 > max2 ? max3 : max2;
        const Doubles min = min23 < min01 ? min23 : min01;
        const Doubles max = max23 > max01 ? max23 : max01;
        for (int k = 0; k < kLanes; ++k) {
            low = min[k] < low ? min[k] : low;
            high = max[k] > high ? max[k] : high;
        }
    }

    Doubles min0, min1, min2, min3;
    Doubles max0, max1, max2, max3;
};

// kLanesBelow[n][k]: all bits set for the lanes k < n of a block of at most 16 lanes.
struct LaneMasks {
    uint64_t rows[17][16];
};
constexpr LaneMasks MakeLanesBelow() {
    LaneMasks masks{};
    for (int n = 0; n <= 16; ++n) {
        for (int k = 0; k < 16; ++k) masks.rows[n][k] = k < n ? ~uint64_t{0} : 0;
    }
    return masks;
}
constexpr LaneMasks kLaneMasks = MakeLanesBelow();
constexpr const uint64_t (&kLanesBelow)[17][16] = kLaneMasks.rows;

// The open run's extremes are kept in the lanes while whole vectors of finite values come, and in
// two scalars for the points of a vector that holds a value without position. The NaN mask
// decides which: v - v is +0 for a finite value and NaN for any other, and so is their sum.
template <int kLanes>
class LaneScan {
public:
    using Doubles = typename Lanes<kLanes>::Doubles;
    static constexpr int32_t kBlock = kLanes * 4;

    LaneScan(const double* values, int32_t end, std::vector<ValueRun>& runs)
        : m_values(values), m_found(values, end, runs) {}

    // The common case, a column whose values are all finite, in a loop with no branch: the sum
    // of the values is finite only then (or a sum that overflows is not, which costs the other
    // loop). Keeps the one run and true, or keeps nothing and false.
    [[gnu::always_inline]] bool TakeAllFinite(int32_t begin, int32_t end) {
        LaneExtremes<kLanes> lanes;
        lanes.Reset();
        Doubles sum0{};
        Doubles sum1{};
        Doubles sum2{};
        Doubles sum3{};
        int32_t i = begin;
        for (; i + kBlock <= end; i += kBlock) {
            Doubles v0;
            Load(i, v0);
            Doubles v1;
            Load(i + kLanes, v1);
            Doubles v2;
            Load(i + 2 * kLanes, v2);
            Doubles v3;
            Load(i + 3 * kLanes, v3);
            lanes.Take(v0, lanes.min0, lanes.max0);
            lanes.Take(v1, lanes.min1, lanes.max1);
            lanes.Take(v2, lanes.min2, lanes.max2);
            lanes.Take(v3, lanes.min3, lanes.max3);
            sum0 += v0;
            sum1 += v1;
            sum2 += v2;
            sum3 += v3;
        }
        const Doubles total = (sum0 + sum1) + (sum2 + sum3);
        if (!AllFinite(total - total)) return false;
        for (int32_t k = i; k < end; ++k) {
            const double v = m_values[k];
            if (!IsFinite(v)) return false;
            m_low = v < m_low ? v : m_low;
            m_high = v > m_high ? v : m_high;
        }
        lanes.Fold(m_low, m_high);
        m_found.Close(begin, end, m_low, m_high);
        return true;
    }

    ColumnScan Result() const { return m_found.Result(); }

    [[gnu::always_inline]] ColumnScan Scan(int32_t begin, int32_t end) {
        m_low = kInf;
        m_high = -kInf;
        m_runBegin = -1;
        LaneExtremes<kLanes> lanes;
        lanes.Reset();
        int32_t i = begin;
        for (; i + kBlock <= end; i += kBlock) {
            Doubles v0;
            Load(i, v0);
            Doubles v1;
            Load(i + kLanes, v1);
            Doubles v2;
            Load(i + 2 * kLanes, v2);
            Doubles v3;
            Load(i + 3 * kLanes, v3);
            if (AllFinite((v0 - v0) + (v1 - v1) + (v2 - v2) + (v3 - v3))) {
                if (m_runBegin < 0) m_runBegin = i;
                lanes.Take(v0, lanes.min0, lanes.max0);
                lanes.Take(v1, lanes.min1, lanes.max1);
                lanes.Take(v2, lanes.min2, lanes.max2);
                lanes.Take(v3, lanes.min3, lanes.max3);
                continue;
            }
            TakeBlockWithGaps(i, v0, v1, v2, v3, lanes);
        }
        for (; i < end; ++i) Take(i, lanes);
        if (m_runBegin >= 0) Close(end, lanes);
        return m_found.Result();
    }

private:
    // By reference: a vector passed by value would change the calling convention between builds.
    [[gnu::always_inline]] void Load(int32_t at, Doubles& v) const {
        v = *reinterpret_cast<const typename Lanes<kLanes>::Unaligned*>(m_values + at);
    }

    // The mask's lanes are +0, all bits clear, or NaN.
    [[gnu::always_inline]] static bool AllFinite(const Doubles& mask) {
        typename Lanes<kLanes>::Bits bits;
        std::memcpy(&bits, &mask, sizeof bits);
        uint64_t any = 0;
        for (int k = 0; k < kLanes; ++k) any |= bits[k];
        return any == 0;
    }

    // The lanes' NaN mask as bits, lane k as bit k.
    [[gnu::always_inline]] static uint32_t GapBits(const Doubles& v) {
        const Doubles mask = v - v;
        typename Lanes<kLanes>::Bits bits;
        std::memcpy(&bits, &mask, sizeof bits);
        uint32_t gaps = 0;
        for (int k = 0; k < kLanes; ++k) gaps |= static_cast<uint32_t>(bits[k] != 0) << k;
        return gaps;
    }

    // A block that holds a value without position, by its NaN mask, with few branches: the open
    // run (or one that starts with the block) goes on through the values before the first gap and
    // ends there; the values between the first gap and the last are taken one by one; a run
    // starts after the last gap.
    [[gnu::always_inline]] void TakeBlockWithGaps(int32_t i, const Doubles& v0, const Doubles& v1,
                                                  const Doubles& v2, const Doubles& v3,
                                                  LaneExtremes<kLanes>& lanes) {
        const uint32_t gaps = GapBits(v0) | GapBits(v1) << kLanes | GapBits(v2) << 2 * kLanes |
                              GapBits(v3) << 3 * kLanes;
        const int first = std::countr_zero(gaps);
        const int last = 31 - std::countl_zero(gaps);
        if (first > 0) {
            if (m_runBegin < 0) m_runBegin = i;
            TakeLanes(0, first, v0, v1, v2, v3, lanes);
        }
        if (m_runBegin >= 0) Close(i + first, lanes);
        const uint32_t between = ~gaps & ((1u << last) - 1) & ~((2u << first) - 1);
        if (between != 0) {
            for (int32_t k = i + first + 1; k <= i + last; ++k) Take(k, lanes);
        }
        if (last + 1 < kBlock) {
            m_runBegin = i + last + 1;
            TakeLanes(last + 1, kBlock, v0, v1, v2, v3, lanes);
        }
    }

    // The lanes [from, to) of the block into the open run's extremes.
    [[gnu::always_inline]] static void TakeLanes(int from, int to, const Doubles& v0,
                                                 const Doubles& v1, const Doubles& v2,
                                                 const Doubles& v3, LaneExtremes<kLanes>& lanes) {
        TakeMasked(from, to, 0, v0, lanes.min0, lanes.max0);
        TakeMasked(from, to, 1, v1, lanes.min1, lanes.max1);
        TakeMasked(from, to, 2, v2, lanes.min2, lanes.max2);
        TakeMasked(from, to, 3, v3, lanes.min3, lanes.max3);
    }

    [[gnu::always_inline]] static void TakeMasked(int from, int to, int vector, const Doubles& v,
                                                  Doubles& min, Doubles& max) {
        typename Lanes<kLanes>::Bits below;
        typename Lanes<kLanes>::Bits before;
        std::memcpy(&below, &kLanesBelow[to][vector * kLanes], sizeof below);
        std::memcpy(&before, &kLanesBelow[from][vector * kLanes], sizeof before);
        const auto taken = below & ~before;
        const Doubles forMin = taken ? v : Doubles{} + kInf;
        const Doubles forMax = taken ? v : Doubles{} - kInf;
        min = forMin < min ? forMin : min;
        max = forMax > max ? forMax : max;
    }

    [[gnu::always_inline]] void Take(int32_t k, LaneExtremes<kLanes>& lanes) {
        const double v = m_values[k];
        if (IsFinite(v)) {
            if (m_runBegin < 0) m_runBegin = k;
            m_low = v < m_low ? v : m_low;
            m_high = v > m_high ? v : m_high;
        } else if (m_runBegin >= 0) {
            Close(k, lanes);
        }
    }

    [[gnu::always_inline]] void Close(int32_t end, LaneExtremes<kLanes>& lanes) {
        lanes.Fold(m_low, m_high);
        m_found.Close(m_runBegin, end, m_low, m_high);
        lanes.Reset();
        m_runBegin = -1;
        m_low = kInf;
        m_high = -kInf;
    }

    const double* m_values;
    RunCollector m_found;
    int32_t m_runBegin = -1;  // the open run's first point; -1 while none is open
    double m_low = kInf;
    double m_high = -kInf;
};

template <int kLanes>
[[gnu::always_inline]] inline ColumnScan ScanLanes(const double* values, int32_t begin, int32_t end,
                                                   bool likelyGaps, std::vector<ValueRun>& runs) {
    LaneScan<kLanes> scan(values, end, runs);
    if (!likelyGaps && scan.TakeAllFinite(begin, end)) return scan.Result();
    return scan.Scan(begin, end);
}

ColumnScan ScanSse2(const double* values, int32_t begin, int32_t end, bool likelyGaps,
                    std::vector<ValueRun>& runs) {
    return ScanLanes<2>(values, begin, end, likelyGaps, runs);
}

__attribute__((target("avx2"))) ColumnScan ScanAvx2(const double* values, int32_t begin,
                                                    int32_t end, bool likelyGaps,
                                                    std::vector<ValueRun>& runs) {
    return ScanLanes<4>(values, begin, end, likelyGaps, runs);
}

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
            return ScanSse2(values, begin, end, likelyGaps, runs);
        case ScanKernel::kAvx2:
            return ScanAvx2(values, begin, end, likelyGaps, runs);
#endif
        default:
            return ScanScalar(values, begin, end, runs);
    }
}
