/*
 * Turns finished columns into a picture: it finds their extremes, scales the vertical axis by
 * them, and builds a list of lines for one drawing call. Both the frame and the trace use the same
 * extremes, so they agree on the scale.
 */
#include "DecimatedColumns.h"

#include <QPainter>
#include <algorithm>

#include "PictureFrame.h"
#include "QtDC.h"
#include "TraceGeometry.h"

TraceExtremes DecimatedExtremes(const std::vector<DecimatedColumn>& columns) {
    // Without columns the extremes stay 0 and are marked as not found.
    TraceExtremes extremes{0.0, 0.0, !columns.empty()};
    if (extremes.found) {
        extremes.min = columns.front().min;
        extremes.max = columns.front().max;
        for (const DecimatedColumn& column : columns) {
            extremes.min = std::min(extremes.min, column.min);
            extremes.max = std::max(extremes.max, column.max);
        }
    }
    return extremes;
}

void PaintDecimatedColumns(QPainter& painter, const std::string& status, int32_t count,
                           DecimatedColumns& decimated) {
    const std::vector<DecimatedColumn>& columns = decimated.columns;
    std::vector<QLine>& lines = decimated.lines;
    const TraceExtremes extremes = DecimatedExtremes(columns);
    const TraceGeometry geometry(count, extremes);
    lines.clear();
    for (size_t c = 0; c < columns.size(); ++c) {
        const DecimatedColumn& column = columns[c];
        // The first column has nothing to join to, so three columns give five lines: three
        // vertical and two joining.
        if (c > 0) {
            const DecimatedColumn& previous = columns[c - 1];
            lines.emplace_back(previous.x, geometry.Y(previous.last), column.x,
                               geometry.Y(column.first));
        }
        lines.emplace_back(column.x, geometry.Y(column.max), column.x, geometry.Y(column.min));
    }
    DrawPictureFrame(painter, status, extremes);
    // Set after the frame is drawn, since drawing texts can change the painter's pen.
    painter.setPen(StockBlackPen());
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
}
