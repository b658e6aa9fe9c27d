#include "ClassicDecimation.h"

#include <algorithm>
#include <cmath>

void ClassicDecimation::Paint(QPainter& painter, const std::string& status, const double* values,
                              int32_t count) {
    m_columns.clear();
    // The view's mapping, with the division taken out of the loop as a peer would.
    const double columnsPerPoint = 629.0 / count;
    int x = -1;
    for (int32_t i = 0; i < count; ++i) {
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        const auto at = static_cast<int>(i * columnsPerPoint + 10.0);
        if (at != x) {
            x = at;
            m_columns.push_back({x, v, v, v, v});
            continue;
        }
        DecimatedColumn& column = m_columns.back();
        column.last = v;
        column.min = std::min(column.min, v);
        column.max = std::max(column.max, v);
    }
    PaintDecimatedColumns(painter, status, count, m_columns, m_lines);
}
