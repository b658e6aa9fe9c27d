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

// The open run's extremes are kept in one vector each: a block of finite values is folded into
// them in a tree, so that their comparisons do not wait on one another. The NaN mask decides the
// block's way: v - v is +0 for a finite value and NaN for any other, and so is their sum; only a
// block that holds a value without position looks at the mask's bits.
template <int kLanes>
class LaneScan {
public:
    using Doubles = typename Lanes<kLanes>::Doubles;
    using Bits = typename Lanes<kLanes>::Bits;
    static constexpr int32_t kBlock = kLanes * 4;
    static constexpr uint32_t kAllLanes = (1u << kBlock) - 1;

    LaneScan(const double* values, int32_t end, std::vector<ValueRun>& runs)
        : m_values(values), m_found(values, end, runs) {}

    // The common case, a column whose values are all finite, in a loop with no branch: the sum
    // of the values is finite only then (or a sum that overflows is not, which costs the other
    // loop). Keeps the one run and true, or keeps nothing and false.
    [[gnu::always_inline]] bool TakeAllFinite(int32_t begin, int32_t end) {
        Doubles min0 = Doubles{} + kInf;
        Doubles min1 = min0;
        Doubles max0 = Doubles{} - kInf;
        Doubles max1 = max0;
        Doubles sum0{};
        Doubles sum1{};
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
            const Doubles min02 = v0 < v2 ? v0 : v2;
            const Doubles min13 = v1 < v3 ? v1 : v3;
            const Doubles max02 = v0 > v2 ? v0 : v2;
            const Doubles max13 = v1 > v3 ? v1 : v3;
            TakeMin(min02, min0);
            TakeMin(min13, min1);
            TakeMax(max02, max0);
            TakeMax(max13, max1);
            sum0 += v0 + v2;
            sum1 += v1 + v3;
        }
        const Doubles total = sum0 + sum1;
        if (!AllFinite(total - total)) return false;
        for (int32_t k = i; k < end; ++k) {
            const double v = m_values[k];
            if (!IsFinite(v)) return false;
            m_low = v < m_low ? v : m_low;
            m_high = v > m_high ? v : m_high;
        }
        TakeMin(min0, min1);
        TakeMax(max0, max1);
        m_min = min1;
        m_max = max1;
        CloseRun(begin, end);
        return true;
    }

    ColumnScan Result() const { return m_found.Result(); }

    [[gnu::always_inline]] ColumnScan Scan(int32_t begin, int32_t end) {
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
                m_runBegin = m_runBegin < 0 ? i : m_runBegin;
                TakeBlock(v0, v1, v2, v3);
                continue;
            }
            TakeBlockWithGaps(i, v0, v1, v2, v3);
        }
        for (; i < end; ++i) Take(i);
        if (m_runBegin >= 0) CloseRun(m_runBegin, end);
        return m_found.Result();
    }

private:
    // By reference: a vector passed by value would change the calling convention between builds.
    [[gnu::always_inline]] void Load(int32_t at, Doubles& v) const {
        v = *reinterpret_cast<const typename Lanes<kLanes>::Unaligned*>(m_values + at);
    }

    // min = v < min ? v : min, which leaves min as it is where v is NaN; and so for max.
    [[gnu::always_inline]] static void TakeMin(const Doubles& v, Doubles& min) {
        min = v < min ? v : min;
    }
    [[gnu::always_inline]] static void TakeMax(const Doubles& v, Doubles& max) {
        max = v > max ? v : max;
    }

    // A block of finite values into the open run's extremes.
    [[gnu::always_inline]] void TakeBlock(const Doubles& v0, const Doubles& v1, const Doubles& v2,
                                          const Doubles& v3) {
        const Doubles min01 = v0 < v1 ? v0 : v1;
        const Doubles min23 = v2 < v3 ? v2 : v3;
        const Doubles max01 = v0 > v1 ? v0 : v1;
        const Doubles max23 = v2 > v3 ? v2 : v3;
        TakeMin(min01 < min23 ? min01 : min23, m_min);
        TakeMax(max01 > max23 ? max01 : max23, m_max);
    }

    // The mask's lanes are +0, all bits clear, or NaN.
    [[gnu::always_inline]] static bool AllFinite(const Doubles& mask) {
        Bits bits;
        std::memcpy(&bits, &mask, sizeof bits);
        uint64_t any = 0;
        for (int k = 0; k < kLanes; ++k) any |= bits[k];
        return any == 0;
    }

    // The block's finite lanes, lane k of vector j as bit j * kLanes + k: each lane's bit where
    // its value is finite, gathered across the lanes.
    [[gnu::always_inline]] static uint32_t FiniteBits(const Doubles& v0, const Doubles& v1,
                                                      const Doubles& v2, const Doubles& v3) {
        Bits lane;
        for (int k = 0; k < kLanes; ++k) lane[k] = uint64_t{1} << k;
        Bits f0;
        Bits f1;
        Bits f2;
        Bits f3;
        LaneIfFinite(v0, f0);
        LaneIfFinite(v1, f1);
        LaneIfFinite(v2, f2);
        LaneIfFinite(v3, f3);
        const Bits bits = (f0 & lane) | (f1 & lane << kLanes) | (f2 & lane << 2 * kLanes) |
                          (f3 & lane << 3 * kLanes);
        uint64_t finite = 0;
        for (int k = 0; k < kLanes; ++k) finite |= bits[k];
        return static_cast<uint32_t>(finite);
    }
    // All bits set in the lanes of finite values.
    [[gnu::always_inline]] static void LaneIfFinite(const Doubles& v, Bits& bits) {
        const auto finite = (v - v) == Doubles{};
        std::memcpy(&bits, &finite, sizeof bits);
    }

    // A block that holds a value without position, by the bits of its NaN mask: the open run (or
    // one that starts with the block) goes on through the lanes before the first gap and ends
    // there; each run that starts after a gap is taken from the lanes up to the next, or stays
    // open when it reaches the block's end.
    [[gnu::always_inline]] void TakeBlockWithGaps(int32_t i, const Doubles& v0, const Doubles& v1,
                                                  const Doubles& v2, const Doubles& v3) {
        const uint32_t finite = FiniteBits(v0, v1, v2, v3);
        const uint32_t gaps = ~finite & kAllLanes;
        const int firstGap = std::countr_zero(gaps);
        if (firstGap > 0) {
            m_runBegin = m_runBegin < 0 ? i : m_runBegin;
            TakeLanes(0, firstGap, v0, v1, v2, v3);
        }
        if (m_runBegin >= 0) CloseRun(m_runBegin, i + firstGap);
        uint32_t rest = finite & ~((2u << firstGap) - 1);
        while (rest != 0) {
            const int from = std::countr_zero(rest);
            const uint32_t gapsAfter = gaps >> from;
            m_runBegin = i + from;
            if (gapsAfter == 0) {
                TakeLanes(from, kBlock, v0, v1, v2, v3);
                return;
            }
            const int to = from + std::countr_zero(gapsAfter);
            TakeLanes(from, to, v0, v1, v2, v3);
            CloseRun(m_runBegin, i + to);
            rest &= ~((1u << to) - 1);
        }
    }

    // The lanes [from, to) of the block into the open run's extremes.
    [[gnu::always_inline]] void TakeLanes(int from, int to, const Doubles& v0, const Doubles& v1,
                                          const Doubles& v2, const Doubles& v3) {
        Doubles lane;
        for (int k = 0; k < kLanes; ++k) lane[k] = k;
        const Doubles lower = Doubles{} + static_cast<double>(from);
        const Doubles upper = Doubles{} + static_cast<double>(to);
        Doubles min = m_min;
        Doubles max = m_max;
        TakeMasked(lane, lower, upper, v0, min, max);
        TakeMasked(lane + kLanes, lower, upper, v1, min, max);
        TakeMasked(lane + 2 * kLanes, lower, upper, v2, min, max);
        TakeMasked(lane + 3 * kLanes, lower, upper, v3, min, max);
        m_min = min;
        m_max = max;
    }

    [[gnu::always_inline]] static void TakeMasked(const Doubles& lane, const Doubles& lower,
                                                  const Doubles& upper, const Doubles& v,
                                                  Doubles& min, Doubles& max) {
        const auto taken = lane >= lower && lane < upper;
        TakeMin(taken ? v : Doubles{} + kInf, min);
        TakeMax(taken ? v : Doubles{} - kInf, max);
    }

    [[gnu::always_inline]] void Take(int32_t k) {
        const double v = m_values[k];
        if (IsFinite(v)) {
            if (m_runBegin < 0) m_runBegin = k;
            m_low = v < m_low ? v : m_low;
            m_high = v > m_high ? v : m_high;
        } else if (m_runBegin >= 0) {
            CloseRun(m_runBegin, k);
        }
    }

    // Closes the open run at `end`, its extremes those of the lanes and of the points taken one
    // by one.
    [[gnu::always_inline]] void CloseRun(int32_t begin, int32_t end) {
        double low = m_low;
        double high = m_high;
        for (int k = 0; k < kLanes; ++k) {
            low = m_min[k] < low ? m_min[k] : low;
            high = m_max[k] > high ? m_max[k] : high;
        }
        m_found.Close(begin, end, low, high);
        m_runBegin = -1;
        m_min = Doubles{} + kInf;
        m_max = Doubles{} - kInf;
        m_low = kInf;
        m_high = -kInf;
    }

    const double* m_values;
    RunCollector m_found;
    int32_t m_runBegin = -1;  // the open run's first point; -1 while none is open
    Doubles m_min = Doubles{} + kInf;
    Doubles m_max = Doubles{} - kInf;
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
