/*
 * Reduces a trace to one entry per pixel column in a single pass, then leaves the drawing to
 * PaintDecimatedColumns.
 */
#include <algorithm>
#include <cmath>

#include "DecimatedColumns.h"
#include "TraceGeometry.h"

void PaintClassicDecimation(QPainter& painter, const std::string& status, const double* values,
                            int32_t count, DecimatedColumns& decimated) {
    std::vector<DecimatedColumn>& columns = decimated.columns;
    columns.clear();
    // The view's mapping, with the division taken out of the loop as a peer would.
    const double columnsPerPoint = static_cast<double>(plot::kPlotWidth) / count;
    // No column is open yet, so the first finite value opens one before columns.back() is used.
    int x = -1;
    for (int32_t i = 0; i < count; ++i) {
        const double v = values[i];
        // A column without finite values gets no entry; its neighbours are joined across the gap.
        if (!std::isfinite(v)) continue;
        // At 0.25 columns per point, points 0 to 3 share the first column.
        const auto at = static_cast<int>(i * columnsPerPoint + plot::kPlotLeft);
        if (at != x) {
            x = at;
            columns.push_back({x, v, v, v, v});
            continue;
        }
        DecimatedColumn& column = columns.back();
        column.last = v;
        column.min = std::min(column.min, v);
        column.max = std::max(column.max, v);
    }
    PaintDecimatedColumns(painter, status, count, decimated);
}
