#include "TraceColumns.h"

#include <cmath>
#include <limits>

void SummarizeTrace(const double* values, int32_t count, const TraceGeometry& layout,
                    TraceSummary& summary) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    summary.columnCount = 0;
    // Seeded with infinities, the strict comparisons keep each extreme's first occurrence, as the
    // seeding from the first finite value does.
    double min = inf;
    double max = -inf;
    bool found = false;
    for (int32_t begin = 0; begin < count;) {
        const int x = layout.X(begin);
        const int32_t end = layout.FirstPointRightOf(x);
        // The common case first: every value finite, in a loop without branches. A NaN or an
        // infinity makes the sum of the column's values other than finite (so may a sum that
        // overflows); such a column is scanned again, skipping the values without position.
        double columnMin = inf;
        double columnMax = -inf;
        double sum = 0.0;
        for (int32_t i = begin; i < end; ++i) {
            const double v = values[i];
            sum += v;
            columnMax = v > columnMax ? v : columnMax;
            columnMin = v < columnMin ? v : columnMin;
        }
        bool allFinite = std::isfinite(sum);
        if (!allFinite) {
            columnMin = inf;
            columnMax = -inf;
            allFinite = true;
            for (int32_t i = begin; i < end; ++i) {
                const double v = values[i];
                if (!std::isfinite(v)) {
                    allFinite = false;
                    continue;
                }
                columnMax = v > columnMax ? v : columnMax;
                columnMin = v < columnMin ? v : columnMin;
            }
        }
        summary.columns[static_cast<size_t>(summary.columnCount++)] = {
            x, begin, end, columnMin, columnMax, allFinite};
        if (columnMin <= columnMax) {
            found = true;
            max = columnMax > max ? columnMax : max;
            min = columnMin < min ? columnMin : min;
        }
        begin = end;
    }
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    summary.extremes = found ? TraceExtremes{min, max, true} : TraceExtremes{nan, nan, false};
}
