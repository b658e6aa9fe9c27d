/*
 * Draws a chart onto whatever QPainter it is given, so the PNG, SVG and PDF forms share one
 * drawing routine. Paint asks LayOut for all positions, then draws from back to front: grid and
 * axes, the clipped lines, the legend, the peak and the notice. WriteChart picks the output format
 * and passes on the writer's success and error text. Coordinates are those of the fixed chart
 * size, which every format keeps as its own page or image size.
 */
#include "ChartPicture.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "ChartLayout.h"
#include "PdfPage.h"
#include "TracePicture.h"
#include "WholeFile.h"

namespace {

using namespace chart;

constexpr int kTickLength = 5;
const QColor kGrid(0xdd, 0xdd, 0xdd);
const QColor kValues(0x1f, 0x4e, 0x9c);
const QColor kSecond(0xe0, 0x7b, 0x10);
const QColor kPeak(0xc0, 0x10, 0x10);

QString Text(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void DrawAxes(QPainter& painter, const Layout& layout) {
    const int bottom = kPlotTop + kPlotHeight;
    const int right = kPlotLeft + kPlotWidth;
    for (const Tick& tick : layout.xTicks) {
        painter.setPen(kGrid);
        painter.drawLine(tick.position, kPlotTop, tick.position, bottom);
        painter.setPen(Qt::black);
        painter.drawLine(tick.position, bottom, tick.position, bottom + kTickLength);
        painter.drawText(QRect(tick.position - 60, bottom + 7, 120, 16), Qt::AlignHCenter,
                         Text(tick.label));
    }
    for (const Tick& tick : layout.yTicks) {
        painter.setPen(kGrid);
        painter.drawLine(kPlotLeft, tick.position, right, tick.position);
        painter.setPen(Qt::black);
        painter.drawLine(kPlotLeft - kTickLength, tick.position, kPlotLeft, tick.position);
        painter.drawText(QRect(0, tick.position - 8, kPlotLeft - 9, 16),
                         Qt::AlignRight | Qt::AlignVCenter, Text(tick.label));
    }
    // The frame comes after the grid, so its black edge covers the ends of the grid lines.
    painter.setPen(Qt::black);
    painter.drawRect(kPlotLeft, kPlotTop, kPlotWidth, kPlotHeight);
    painter.drawText(QRect(0, 12, kWidth, 20), Qt::AlignHCenter, Text(layout.title));
    painter.drawText(QRect(kPlotLeft, bottom + 28, kPlotWidth, 18), Qt::AlignHCenter,
                     Text(layout.xTitle));
    // The origin moves to the middle of the left edge and turns a quarter, so the y title reads
    // upward. Without the restore, everything drawn later would be turned too.
    painter.save();
    painter.translate(16, kPlotTop + kPlotHeight / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-200, -9, 400, 18), Qt::AlignHCenter, Text(layout.yTitle));
    painter.restore();
}

// The values as one line through each plot column's lowest and highest finite value, so that a
// trace of any length draws with a few thousand segments and loses no peak.
void DrawValues(QPainter& painter, const Layout& layout, const ChartTrace& trace,
                std::span<const double> values, const QColor& colour) {
    const size_t points = values.size();
    if (points == 0) return;
    QPainterPath path;
    bool drawing = false;
    const auto columns = static_cast<size_t>(kPlotWidth);
    // A trace shorter than the plot is wide gets one column for each point, so no column is empty.
    for (size_t c = 0; c < std::min(columns, points); ++c) {
        const size_t first = points * c / std::min(columns, points);
        // Each column ends where the next begins, so no value is skipped or taken twice. With 2000
        // points in 820 columns, column 0 holds points 0 and 1, column 1 holds 2 and 3, and column
        // 2 holds 4 to 6, as 2000 * 3 / 820 is 7.
        const size_t last = std::max(first + 1, points * (c + 1) / std::min(columns, points));
        double low = INFINITY;
        double high = -INFINITY;
        for (size_t k = first; k < last; ++k) {
            if (!std::isfinite(values[k])) continue;
            low = std::min(low, values[k]);
            high = std::max(high, values[k]);
        }
        if (low > high) {
            drawing = false;  // a gap where no value is finite
            continue;
        }
        // The column is placed at its middle point, so columns of several points do not lean to
        // one side.
        const double x = PixelX(layout, PointX(trace, (first + last - 1) / 2));
        const QPointF top(x, PixelY(layout, high));
        const QPointF bottom(x, PixelY(layout, low));
        // The line runs from the last column's lowest value to this one's highest and then down to
        // its lowest. After a gap it starts afresh, so missing values are not bridged.
        if (drawing) {
            path.lineTo(top);
        } else {
            path.moveTo(top);
        }
        path.lineTo(bottom);
        drawing = true;
    }
    // The path of a single point has no length to see, so a small circle marks it.
    if (points == 1 && std::isfinite(values[0])) path.addEllipse(path.currentPosition(), 2, 2);
    painter.setPen(QPen(colour, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

// The lines' names in a row below the axis title, where no part of the plot lies.
void DrawLegend(QPainter& painter, const ChartTrace& trace) {
    int x = kPlotLeft;
    const int y = kPlotTop + kPlotHeight + 52;
    for (const auto& [name, colour] :
         {std::pair{trace.valuesName, kValues}, std::pair{trace.secondName, kSecond}}) {
        // A line without a name gets no entry and takes no room in the row.
        if (name.empty()) continue;
        painter.setPen(QPen(colour, 2.0));
        painter.drawLine(x, y + 8, x + 24, y + 8);
        painter.setPen(Qt::black);
        const QString text = Text(name);
        painter.drawText(QRect(x + 30, y, 300, 16), Qt::AlignLeft | Qt::AlignVCenter, text);
        // The next entry starts past the sample line, the name and a space: a name 50 pixels wide
        // moves x from 90 to 200.
        x += 30 + painter.fontMetrics().horizontalAdvance(text) + 30;
    }
}

// A triangle above the peak, and its label beside it on the side with more room, inside the
// plot.
void DrawPeak(QPainter& painter, const Layout& layout) {
    if (!layout.peak) return;
    const Peak& peak = *layout.peak;
    painter.setPen(QPen(kPeak, 1.5));
    painter.setBrush(kPeak);
    // The tip stays 3 pixels above the point, so the triangle does not hide the value it marks.
    const QPointF tip(peak.pixelX, peak.pixelY - 3);
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(-5, -9), tip + QPointF(5, -9)}));
    painter.setBrush(Qt::NoBrush);
    const QString label = Text(peak.label);
    const int width = painter.fontMetrics().horizontalAdvance(label) + 4;
    const bool right = peak.pixelX < kPlotLeft + kPlotWidth / 2;
    // A peak at x 905 with a label 200 pixels wide puts the label at 905 - 10 - 200 = 695, left of
    // the peak. The clamp needs a label of at most 812 pixels, or its lower bound would pass its
    // upper one.
    const int left = std::clamp(right ? peak.pixelX + 10 : peak.pixelX - 10 - width, kPlotLeft + 4,
                                kPlotLeft + kPlotWidth - width - 4);
    // A peak on the plot's top edge, row 50, would put the label at row 34; the clamp moves it
    // down to 54.
    const int top = std::clamp(peak.pixelY - 16, kPlotTop + 4, kPlotTop + kPlotHeight - 20);
    painter.drawText(QRect(left, top, width, 16), right ? Qt::AlignLeft : Qt::AlignRight, label);
}

void Paint(QPainter& painter, const ChartTrace& trace) {
    const Layout layout = LayOut(trace);
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawAxes(painter, layout);
    painter.save();
    // The extra pixel keeps the plot's last column and row, 910 and 510, inside the clip.
    painter.setClipRect(kPlotLeft, kPlotTop, kPlotWidth + 1, kPlotHeight + 1);
    // The second line goes first, so the main trace lies on top where they cross.
    DrawValues(painter, layout, trace, trace.second, kSecond);
    DrawValues(painter, layout, trace, trace.values, kValues);
    // The clip must end here, as the legend lies below the plot.
    painter.restore();
    DrawLegend(painter, trace);
    DrawPeak(painter, layout);
    if (!layout.notice.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(kPlotLeft, kPlotTop, kPlotWidth, kPlotHeight), Qt::AlignCenter,
                         Text(layout.notice));
    }
}

bool WriteSvg(const ChartTrace& trace, const std::string& path, std::string& error) {
    // The drawing is collected in memory, so the file is written only once the whole text is
    // known.
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(kWidth, kHeight));
    generator.setViewBox(QRect(0, 0, kWidth, kHeight));
    generator.setTitle(Text(trace.title));
    {
        // The painter must be destroyed before the buffer is used: the generator completes the SVG
        // text when painting ends.
        QPainter painter;
        if (!painter.begin(&generator)) {
            error = "Cannot write " + path + ": the chart could not be drawn as SVG";
            return false;
        }
        painter.fillRect(QRect(0, 0, kWidth, kHeight), Qt::white);
        Paint(painter, trace);
    }
    return WriteWholeFile(path, std::string_view(svg.constData(), static_cast<size_t>(svg.size())),
                          error);
}

}  // namespace

QImage DrawChart(const ChartTrace& trace) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and Paint draws no background of its own.
    image.fill(Qt::white);
    QPainter painter(&image);
    Paint(painter, trace);
    return image;
}

bool WriteChart(const ChartTrace& trace, ChartFormat format, const std::string& path,
                std::string& error) {
    switch (format) {
        case ChartFormat::Png:
            return WriteImagePng(DrawChart(trace), "the chart", path, error);
        case ChartFormat::Svg:
            return WriteSvg(trace, path, error);
        case ChartFormat::Pdf:
            // PDF alone goes on to the code below the switch.
            break;
    }
    // One point per device unit, so the page holds the chart at its own size.
    const QPageLayout page(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point),
                           QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return WritePdfPage(
        path, page, 72, Text(trace.title), [&trace](QPainter& painter) { Paint(painter, trace); },
        error);
}
