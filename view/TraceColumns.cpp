#include "TraceColumns.h"

#include <cstddef>
#include <limits>

void SummarizeTrace(const double* values, int32_t count, TraceSummary& summary, ScanKernel kernel) {
    // Only the horizontal mapping is used here, and it depends on the count alone.
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    summary.columnCount = 0;
    // Seeded with infinities, the strict comparisons keep each extreme's first occurrence, as the
    // seeding from the first finite value does.
    constexpr double inf = std::numeric_limits<double>::infinity();
    double min = inf;
    double max = -inf;
    bool found = false;
    for (int32_t begin = 0; begin < count;) {
        const int x = layout.X(begin);
        const int32_t end = layout.FirstPointRightOf(x);
        const ColumnScan scan = ScanColumn(values + begin, end - begin, kernel);
        summary.columns[static_cast<size_t>(summary.columnCount++)] = {
            x, begin, end, values[begin], values[end - 1], scan.min, scan.max, scan.allFinite};
        if (scan.min <= scan.max) {
            found = true;
            max = scan.max > max ? scan.max : max;
            min = scan.min < min ? scan.min : min;
        }
        begin = end;
    }
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    summary.extremes = found ? TraceExtremes{min, max, true} : TraceExtremes{nan, nan, false};
}
