#include "ColumnScan.h"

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
};
template <>
struct Lanes<4> {
    using Doubles = double __attribute__((vector_size(32)));
};

// Four vectors at a time, so that the comparisons of one do not wait for those of the last.
constexpr int kUnroll = 4;

// The open run's extremes are kept in the lanes while whole blocks of finite values come, and in
// two scalars for the points of a block that holds a value without position; the block's NaN mask
// (the sum of v - v over its values is NaN unless every value is finite) decides which.
template <int kLanes>
class LaneScan {
public:
    using Doubles = typename Lanes<kLanes>::Doubles;
    static constexpr int32_t kBlock = kLanes * kUnroll;

    LaneScan(const double* values, int32_t end, std::vector<ValueRun>& runs)
        : m_values(values), m_found(values, end, runs) {
        ResetLanes();
    }

    [[gnu::always_inline]] ColumnScan Scan(int32_t begin, int32_t end) {
        int32_t i = begin;
        for (; i + kBlock <= end; i += kBlock) {
            Doubles v[kUnroll];
            // By reference: a vector passed by value would change the calling convention
            // between builds.
            for (int u = 0; u < kUnroll; ++u) std::memcpy(&v[u], m_values + i + u * kLanes, sizeof v[u]);
            const Doubles mask = (v[0] - v[0]) + (v[1] - v[1]) + (v[2] - v[2]) + (v[3] - v[3]);
            if (AllZero(mask)) {
                if (m_runBegin < 0) m_runBegin = i;
                for (int u = 0; u < kUnroll; ++u) {
                    m_min[u] = v[u] < m_min[u] ? v[u] : m_min[u];
                    m_max[u] = v[u] > m_max[u] ? v[u] : m_max[u];
                }
                continue;
            }
            for (int32_t k = i; k < i + kBlock; ++k) Take(k);
        }
        for (; i < end; ++i) Take(i);
        if (m_runBegin >= 0) Close(end);
        return m_found.Result();
    }

private:
    [[gnu::always_inline]] static bool AllZero(const Doubles& mask) {
        bool zero = true;
        for (int k = 0; k < kLanes; ++k) zero = zero && mask[k] == 0.0;
        return zero;
    }

    [[gnu::always_inline]] void Take(int32_t k) {
        const double v = m_values[k];
        if (IsFinite(v)) {
            if (m_runBegin < 0) m_runBegin = k;
            m_low = v < m_low ? v : m_low;
            m_high = v > m_high ? v : m_high;
        } else if (m_runBegin >= 0) {
            Close(k);
        }
    }

    [[gnu::always_inline]] void Close(int32_t end) {
        for (int u = 1; u < kUnroll; ++u) {
            m_min[0] = m_min[u] < m_min[0] ? m_min[u] : m_min[0];
            m_max[0] = m_max[u] > m_max[0] ? m_max[u] : m_max[0];
        }
        double low = m_low;
        double high = m_high;
        for (int k = 0; k < kLanes; ++k) {
            low = m_min[0][k] < low ? m_min[0][k] : low;
            high = m_max[0][k] > high ? m_max[0][k] : high;
        }
        m_found.Close(m_runBegin, end, low, high);
        ResetLanes();
        m_runBegin = -1;
        m_low = kInf;
        m_high = -kInf;
    }

    [[gnu::always_inline]] void ResetLanes() {
        for (int u = 0; u < kUnroll; ++u) {
            m_min[u] = Doubles{} + kInf;
            m_max[u] = Doubles{} - kInf;
        }
    }

    const double* m_values;
    RunCollector m_found;
    Doubles m_min[kUnroll];
    Doubles m_max[kUnroll];
    int32_t m_runBegin = -1;  // the open run's first point; -1 while none is open
    double m_low = kInf;
    double m_high = -kInf;
};

ColumnScan ScanSse2(const double* values, int32_t begin, int32_t end,
                    std::vector<ValueRun>& runs) {
    return LaneScan<2>(values, end, runs).Scan(begin, end);
}

__attribute__((target("avx2"))) ColumnScan ScanAvx2(const double* values, int32_t begin,
                                                    int32_t end, std::vector<ValueRun>& runs) {
    return LaneScan<4>(values, end, runs).Scan(begin, end);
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
                      std::vector<ValueRun>& runs) {
    switch (kernel) {
#if defined(__x86_64__)
        case ScanKernel::kSse2:
            return ScanSse2(values, begin, end, runs);
        case ScanKernel::kAvx2:
            return ScanAvx2(values, begin, end, runs);
#endif
        default:
            return ScanScalar(values, begin, end, runs);
    }
}
