#include "TraceColumns.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A run found by the scan, with the extremes of its values before the last.
struct ValueRun {
    int32_t begin;
    int32_t end;
    int x;
    double low;
    double high;
    bool everyPoint;
};

// The number of finite values at the start. Four at a time: the differences of four values from
// themselves add up to zero just when all four are finite.
int32_t FinitePrefix(const double* values, int32_t count) {
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const double a = values[i];
        const double b = values[i + 1];
        const double c = values[i + 2];
        const double d = values[i + 3];
        if ((a - a) + (b - b) + (c - c) + (d - d) != 0.0) break;
    }
    while (i < count && std::isfinite(values[i])) ++i;
    return i;
}

class RunFinder {
public:
    RunFinder(const double* values, ScanKernel kernel) : m_values(values), m_kernel(kernel) {}

    // The runs of column x, whose points are [begin, end).
    void AddColumn(int x, int32_t begin, int32_t end) {
        const double last = m_values[end - 1];
        // The common case, a column of finite values only, is one run.
        if (end - begin > 1 && std::isfinite(last)) {
            const ColumnScan before = ScanColumn(m_values + begin, end - 1 - begin, m_kernel);
            if (before.allFinite) {
                Add({begin, end, x, before.min, before.max, false});
                return;
            }
        }
        const size_t firstRun = m_runs.size();
        for (int32_t i = begin; i < end;) {
            if (!std::isfinite(m_values[i])) {
                ++i;
                continue;
            }
            const int32_t runEnd = i + FinitePrefix(m_values + i, end - i);
            const ColumnScan before = runEnd - i > 1
                                          ? ScanColumn(m_values + i, runEnd - 1 - i, m_kernel)
                                          : ColumnScan{m_values[i], m_values[i], true};
            Add({i, runEnd, x, before.min, before.max, false});
            i = runEnd;
        }
        if (m_runs.size() - firstRun > static_cast<size_t>(kMostRunsInAColumn)) {
            m_runs.resize(firstRun);
            m_runs.push_back({begin, end, x, 0.0, 0.0, true});
        }
    }

    const std::vector<ValueRun>& Runs() const { return m_runs; }
    // Seeded with infinities, the strict comparisons, made in the order of the points, keep each
    // extreme's first occurrence, as the seeding from the first finite value does.
    TraceExtremes Extremes() const {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        return m_min <= m_max ? TraceExtremes{m_min, m_max, true} : TraceExtremes{nan, nan, false};
    }

private:
    void Add(const ValueRun& run) {
        Include(run.low, run.high);
        const double last = m_values[run.end - 1];
        Include(last, last);
        m_runs.push_back(run);
    }
    void Include(double low, double high) {
        m_max = high > m_max ? high : m_max;
        m_min = low < m_min ? low : m_min;
    }

    const double* m_values;
    ScanKernel m_kernel;
    std::vector<ValueRun> m_runs;
    double m_min = kInf;
    double m_max = -kInf;
};

int16_t Row(int y) {
    return static_cast<int16_t>(y);  // 80 to 479
}

}  // namespace

void SummarizeTrace(const double* values, int32_t count, TraceSummary& summary, ScanKernel kernel) {
    // Only the horizontal mapping is used here, and it depends on the count alone.
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    RunFinder finder(values, kernel);
    for (int32_t begin = 0; begin < count;) {
        const int x = layout.X(begin);
        const int32_t end = layout.FirstPointRightOf(x);
        finder.AddColumn(x, begin, end);
        begin = end;
    }
    summary.extremes = finder.Extremes();
    const TraceGeometry geometry(count, summary.extremes);
    summary.runs.clear();
    summary.runs.reserve(finder.Runs().size());
    for (const ValueRun& run : finder.Runs()) {
        const auto x = static_cast<int16_t>(run.x);
        if (run.everyPoint) {
            summary.runs.push_back({run.begin, run.end, x, 0, 0, 0, 0, true});
            continue;
        }
        const int lastY = geometry.Y(values[run.end - 1]);
        int topY = geometry.Y(run.high);
        int bottomY = geometry.Y(run.low);
        // Where the pen lifts after the run, its last point's row is lit only if a line before
        // the points that end on that row lights it.
        const bool penLifts = run.end == count || !std::isfinite(values[run.end]);
        if (penLifts && (topY == lastY || bottomY == lastY)) {
            int32_t onLastRow = run.end - 1;
            while (onLastRow > run.begin && geometry.Y(values[onLastRow - 1]) == lastY) {
                --onLastRow;
            }
            topY = bottomY = lastY;
            if (onLastRow > run.begin) {
                const ColumnScan before =
                    ScanColumn(values + run.begin, onLastRow - run.begin, kernel);
                topY = geometry.Y(before.max);
                bottomY = geometry.Y(before.min);
            }
        }
        summary.runs.push_back({run.begin, run.end, x, Row(geometry.Y(values[run.begin])),
                                Row(lastY), Row(topY), Row(bottomY), false});
    }
}
