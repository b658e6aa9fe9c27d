#include "ClassicDecimation.h"

#include <QPainter>
#include <cmath>

#include "PictureFrame.h"
#include "QtDC.h"
#include "TraceGeometry.h"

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
        Column& column = m_columns.back();
        column.last = v;
        column.min = std::min(column.min, v);
        column.max = std::max(column.max, v);
    }
    TraceExtremes extremes{0.0, 0.0, !m_columns.empty()};
    if (extremes.found) {
        extremes.min = m_columns.front().min;
        extremes.max = m_columns.front().max;
        for (const Column& column : m_columns) {
            extremes.min = std::min(extremes.min, column.min);
            extremes.max = std::max(extremes.max, column.max);
        }
    }
    const TraceGeometry geometry(count, extremes);
    m_lines.clear();
    for (size_t c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        if (c > 0) {
            const Column& previous = m_columns[c - 1];
            m_lines.emplace_back(previous.x, geometry.Y(previous.last), column.x,
                                 geometry.Y(column.first));
        }
        m_lines.emplace_back(column.x, geometry.Y(column.max), column.x, geometry.Y(column.min));
    }

    DrawPictureFrame(painter, status, extremes);
    painter.setPen(StockBlackPen());
    painter.drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
}
