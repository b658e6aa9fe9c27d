/*
 * Paints a reduced series of sweeps into a fixed-size image. The finite levels give one Range and
 * the row starts one TimeSpan; the heat, the ticks and the colour bar all take their positions
 * from these two, so the labels agree with the cells. The heat is first made as an image of one
 * pixel per cell, then stretched row by row to the time each row covers. It is drawn before the
 * text, which may lie over it.
 */
#include "Waterfall.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "AxisTicks.h"
#include "FrequencyUnits.h"
#include "TracePicture.h"

namespace waterfall {
namespace {

// Viridis at eleven even steps, from its dark blue end to its yellow end.
constexpr QRgb kViridis[] = {0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
                             0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725};
// Eleven colours bound ten intervals, so this is also the index of the last colour.
constexpr int kViridisSteps = static_cast<int>(std::size(kViridis)) - 1;

constexpr int kBarLeft = kPlotLeft + kPlotWidth + 30;
constexpr int kBarWidth = 20;
constexpr int kTickLength = 5;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The lowest and highest finite level. With no finite level it stays inverted, low above high,
// which is what Finite tests.
struct Range {
    double low;
    double high;
    bool Finite() const { return low <= high; }
    // +inf is above every level and -inf below; a cell of NaN alone takes the low end.
    double Fraction(double value) const {
        // NaN and the infinities are settled before any scaling, since neither has a usable place
        // between low and high.
        if (std::isnan(value) || value == -kInfinity) return 0.0;
        if (value == kInfinity) return 1.0;
        // A single level has no width to scale by, so it takes the middle colour, as it takes the
        // middle of the colour bar.
        if (high <= low) return 0.5;
        return std::clamp(AxisFraction(value, low, high), 0.0, 1.0);
    }
};

// Starting from +inf and -inf lets the first finite level set both ends; if there is none, the
// range is returned inverted.
Range LevelRange(const WaterfallCells& cells) {
    Range range{kInfinity, -kInfinity};
    const size_t count = static_cast<size_t>(cells.rows) * static_cast<size_t>(cells.columns);
    for (const double level : std::span(cells.cells, count)) {
        if (!std::isfinite(level)) continue;
        range.low = std::min(range.low, level);
        range.high = std::max(range.high, level);
    }
    return range;
}

QString Label(double value) {
    return QString::fromStdString(TickLabel(value));
}

// One pixel per cell. The height is at least 1 because a QImage of zero height is a null image.
QImage HeatRows(const WaterfallCells& cells, const Range& range) {
    QImage heat(cells.columns, std::max(cells.rows, 1), QImage::Format_RGB32);
    heat.fill(Colour(0.0));
    for (int r = 0; r < cells.rows; ++r) {
        const double* row =
            cells.cells + static_cast<size_t>(r) * static_cast<size_t>(cells.columns);
        for (int c = 0; c < cells.columns; ++c)
            heat.setPixel(c, r, Colour(range.Fraction(row[c])).rgb());
    }
    return heat;
}

// From the first row's start to the end of the last.
struct TimeSpan {
    double first;
    double end;
};

int TimeY(const TimeSpan& times, double seconds) {
    // Written as a negation so that a NaN time also ends here; without a positive span every time
    // maps to the top edge.
    if (!(times.end > times.first)) return kPlotTop;
    // A time a quarter of the way through the span lies at 40 + 0.25 * 480 = 160.
    return kPlotTop + static_cast<int>(
                          std::lround(AxisFraction(seconds, times.first, times.end) * kPlotHeight));
}

// Each row as the band from its start to the next one's.
void DrawHeat(QPainter& painter, const WaterfallCells& cells, const Range& range,
              const TimeSpan& times) {
    const QImage heat = HeatRows(cells, range);
    for (int r = 0; r < cells.rows; ++r) {
        const int top = TimeY(times, cells.rowStarts[r]);
        // A row ends on the pixel where the next one starts, so no gap shows between them; the
        // last row runs to the plot's bottom edge.
        const int bottom =
            r + 1 < cells.rows ? TimeY(times, cells.rowStarts[r + 1]) : kPlotTop + kPlotHeight;
        // Two starts can round to the same pixel. The minimum height of 1 still draws such a row,
        // though the next one may then paint over it.
        painter.drawImage(QRect(kPlotLeft, top, kPlotWidth, std::max(bottom - top, 1)), heat,
                          QRect(0, r, cells.columns, 1));
    }
}

void DrawFrequencyTicks(QPainter& painter, const WaterfallSeries& series) {
    const double firstMHz = series.firstHz / kMHzToHz;
    const double lastMHz = series.lastHz / kMHzToHz;
    const int bottom = kPlotTop + kPlotHeight;
    const auto x = [&](double mhz) {
        // With equal first and last frequencies there is no span to divide, so the tick goes to
        // the middle of the plot.
        if (lastMHz == firstMHz) return kPlotLeft + kPlotWidth / 2;
        return kPlotLeft +
               static_cast<int>(std::lround(AxisFraction(mhz, firstMHz, lastMHz) * kPlotWidth));
    };
    // The tick values are asked for in ascending order, while x still runs from the first
    // frequency at the left to the last at the right, so a series that runs downwards keeps its
    // labels under the right columns.
    for (const double mhz : TickValues(std::min(firstMHz, lastMHz), std::max(firstMHz, lastMHz))) {
        painter.drawLine(x(mhz), bottom, x(mhz), bottom + kTickLength);
        painter.drawText(QRect(x(mhz) - 50, bottom + 6, 100, 16), Qt::AlignHCenter, Label(mhz));
    }
    painter.drawText(QRect(kPlotLeft, bottom + 24, kPlotWidth, 16), Qt::AlignHCenter,
                     QStringLiteral("Frequency (MHz)"));
}

void DrawTimeTicks(QPainter& painter, const TimeSpan& times) {
    for (const double seconds : TickValues(times.first, times.end)) {
        const int y = TimeY(times, seconds);
        painter.drawLine(kPlotLeft - kTickLength, y, kPlotLeft, y);
        painter.drawText(QRect(0, y - 8, kPlotLeft - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                         Label(seconds));
    }
    // The rotation turns the axis title to read upwards around the point (14, 280); restoring the
    // painter keeps it from turning whatever is drawn afterwards.
    painter.save();
    painter.translate(14, kPlotTop + kPlotHeight / 2);
    painter.rotate(-90);
    painter.drawText(QRect(-100, -8, 200, 16), Qt::AlignHCenter, QStringLiteral("Time (s)"));
    painter.restore();
}

void DrawColourBar(QPainter& painter, const Range& range, const std::string& unit) {
    for (int y = 0; y < kPlotHeight; ++y) {
        painter.setPen(Colour(1.0 - (y + 0.5) / kPlotHeight));
        painter.drawLine(kBarLeft, kPlotTop + y, kBarLeft + kBarWidth - 1, kPlotTop + y);
    }
    painter.setPen(Qt::black);
    // An outline drawn with a one-pixel pen covers one pixel more than the given width and height,
    // hence the - 1 on both.
    painter.drawRect(kBarLeft, kPlotTop, kBarWidth - 1, kPlotHeight - 1);
    painter.drawText(QRect(kBarLeft - 20, kPlotTop - 20, 100, 16), Qt::AlignLeft,
                     QString::fromStdString(unit));
    // Without a finite level the bar and its unit stay, but there is no scale to put ticks on.
    if (!range.Finite()) return;
    // One level alone lies in the middle, in the middle colour.
    const auto y = [&](double level) {
        if (range.high <= range.low) return kPlotTop + kPlotHeight / 2;
        return kPlotTop + static_cast<int>(std::lround(
                              (1.0 - AxisFraction(level, range.low, range.high)) * kPlotHeight));
    };
    const int right = kBarLeft + kBarWidth;
    for (const double level : TickValues(range.low, range.high)) {
        painter.drawLine(right, y(level), right + kTickLength, y(level));
        painter.drawText(QRect(right + 8, y(level) - 8, 80, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         Label(level));
    }
}

}  // namespace

// Interpolates between neighbouring table colours. A fraction of 0.25 gives position 2.5, so step
// 2 and t 0.5: the reds 65 and 53 mix to 59.
QColor Colour(double fraction) {
    // NaN fails the comparison and so becomes 0 along with the negatives, which keeps the
    // conversion to int below defined.
    const double position = (fraction > 0.0 ? std::min(fraction, 1.0) : 0.0) * kViridisSteps;
    // At fraction 1 the position is 10; holding the step at 9 keeps step + 1 inside the table, and
    // t = 1 then gives the last colour exactly.
    const int step = std::min(static_cast<int>(position), kViridisSteps - 1);
    const double t = position - step;
    const QColor from(kViridis[step]);
    const QColor to(kViridis[step + 1]);
    const auto mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

}  // namespace waterfall

QImage DrawWaterfall(const WaterfallSeries& series) {
    using namespace waterfall;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    const WaterfallCells& cells = series.cells;
    // Must come before the time span is built, which reads the first row's start.
    if (cells.rows == 0) return image;
    const Range range = LevelRange(cells);
    const TimeSpan times{cells.rowStarts[0], cells.endSeconds};
    QPainter painter(&image);
    DrawHeat(painter, cells, range, times);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 8, kWidth, 20), Qt::AlignHCenter,
                     QString::fromStdString(series.title));
    // The cells are then all NaN or infinite, and the message goes over the heat they produced.
    if (!range.Finite()) {
        painter.setPen(Qt::white);
        painter.drawText(QRect(kPlotLeft, kPlotTop, kPlotWidth, kPlotHeight), Qt::AlignCenter,
                         QString::fromLatin1(kNoFiniteLevels));
        painter.setPen(Qt::black);
    }
    DrawFrequencyTicks(painter, series);
    DrawTimeTicks(painter, times);
    DrawColourBar(painter, range, series.unit);
    return image;
}

bool WriteWaterfall(const WaterfallSeries& series, const std::string& path, std::string& error) {
    return WriteImagePng(DrawWaterfall(series), "the waterfall", path, error);
}
