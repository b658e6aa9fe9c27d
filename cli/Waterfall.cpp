#include "Waterfall.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "FrequencyUnits.h"
#include "TracePicture.h"

namespace waterfall {
namespace {

// Viridis at eleven even steps, from its dark blue end to its yellow end.
constexpr QRgb kViridis[] = {0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
                             0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725};
constexpr int kViridisSteps = static_cast<int>(std::size(kViridis)) - 1;

constexpr int kBarLeft = kPlotLeft + kPlotWidth + 30;
constexpr int kBarWidth = 20;
constexpr int kTickLength = 5;

struct Range {
    double low;
    double high;
    double Fraction(double value) const {
        if (!std::isfinite(value) || high <= low) return std::isfinite(value) ? 0.5 : 0.0;
        return std::clamp((value - low) / (high - low), 0.0, 1.0);
    }
};

Range LevelRange(const std::vector<LoggedTrace>& traces) {
    Range range{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const LoggedTrace& trace : traces) {
        for (const double level : trace.levels) {
            if (!std::isfinite(level)) continue;
            range.low = std::min(range.low, level);
            range.high = std::max(range.high, level);
        }
    }
    if (range.low > range.high) range = {0.0, 0.0};
    return range;
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` into about six parts.
double TickStep(double span) {
    if (!(span > 0.0)) return 1.0;
    const double raw = span / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalized = raw / magnitude;
    return magnitude * (normalized < 1.5   ? 1.0
                        : normalized < 3.5 ? 2.0
                        : normalized < 7.5 ? 5.0
                                           : 10.0);
}

// Calls `tick(value)` for each multiple of the tick step from `low` to `high`.
template <class Tick>
void EachTick(double low, double high, Tick tick) {
    const double step = TickStep(high - low);
    for (double value = std::ceil(low / step) * step; value <= high + step * 1e-9; value += step) {
        tick(std::abs(value) < step * 1e-9 ? 0.0 : value);
    }
}

QString Label(double value) {
    return QString::number(value, 'g', 6);
}

// One pixel per plot column and trace: the highest level of the points the column covers, so
// that no peak is lost between columns.
QImage HeatRows(const WaterfallSeries& series, const Range& range) {
    const int rows = static_cast<int>(series.traces.size());
    QImage heat(kPlotWidth, std::max(rows, 1), QImage::Format_RGB32);
    heat.fill(Colour(0.0));
    for (int r = 0; r < rows; ++r) {
        const std::vector<double>& levels = series.traces[static_cast<size_t>(r)].levels;
        const size_t points = levels.size();
        for (int c = 0; c < kPlotWidth && points > 0; ++c) {
            const size_t first = points * static_cast<size_t>(c) / kPlotWidth;
            const size_t last =
                std::max(first + 1, points * static_cast<size_t>(c + 1) / kPlotWidth);
            double highest = -std::numeric_limits<double>::infinity();
            for (size_t k = first; k < last; ++k) {
                if (std::isfinite(levels[k])) highest = std::max(highest, levels[k]);
            }
            heat.setPixel(c, r, Colour(range.Fraction(highest)).rgb());
        }
    }
    return heat;
}

// From the run's start to the last trace's start plus one interval.
struct TimeSpan {
    double first;
    double end;
};

TimeSpan Times(const std::vector<LoggedTrace>& traces) {
    const double last = traces.back().elapsedSeconds;
    const double interval = traces.size() > 1 ? last / double(traces.size() - 1) : 1.0;
    return {0.0, last + (interval > 0.0 ? interval : 1.0)};
}

int TimeY(const TimeSpan& times, double seconds) {
    return kPlotTop + static_cast<int>(std::lround((seconds - times.first) /
                                                   (times.end - times.first) * kPlotHeight));
}

// Each trace as the band of rows from its start to the next one's.
void DrawHeat(QPainter& painter, const WaterfallSeries& series, const Range& range,
              const TimeSpan& times) {
    const QImage heat = HeatRows(series, range);
    for (size_t r = 0; r < series.traces.size(); ++r) {
        const int top = TimeY(times, series.traces[r].elapsedSeconds);
        const int bottom = r + 1 < series.traces.size()
                               ? TimeY(times, series.traces[r + 1].elapsedSeconds)
                               : kPlotTop + kPlotHeight;
        painter.drawImage(QRect(kPlotLeft, top, kPlotWidth, std::max(bottom - top, 1)), heat,
                          QRect(0, static_cast<int>(r), kPlotWidth, 1));
    }
}

void DrawFrequencyTicks(QPainter& painter, const WaterfallSeries& series) {
    const int32_t points = static_cast<int32_t>(series.traces.front().levels.size());
    const double firstMHz = series.axis.At(0) / kMHzToHz;
    const double lastMHz = series.axis.At(std::max(points - 1, 0)) / kMHzToHz;
    const int bottom = kPlotTop + kPlotHeight;
    const auto x = [&](double mhz) {
        if (lastMHz == firstMHz) return kPlotLeft + kPlotWidth / 2;
        return kPlotLeft +
               static_cast<int>(std::lround((mhz - firstMHz) / (lastMHz - firstMHz) * kPlotWidth));
    };
    EachTick(std::min(firstMHz, lastMHz), std::max(firstMHz, lastMHz), [&](double mhz) {
        painter.drawLine(x(mhz), bottom, x(mhz), bottom + kTickLength);
        painter.drawText(QRect(x(mhz) - 50, bottom + 6, 100, 16), Qt::AlignHCenter, Label(mhz));
    });
    painter.drawText(QRect(kPlotLeft, bottom + 24, kPlotWidth, 16), Qt::AlignHCenter,
                     QStringLiteral("Frequency (MHz)"));
}

void DrawTimeTicks(QPainter& painter, const TimeSpan& times) {
    EachTick(times.first, times.end, [&](double seconds) {
        const int y = TimeY(times, seconds);
        painter.drawLine(kPlotLeft - kTickLength, y, kPlotLeft, y);
        painter.drawText(QRect(0, y - 8, kPlotLeft - 8, 16), Qt::AlignRight | Qt::AlignVCenter,
                         Label(seconds));
    });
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
    painter.drawRect(kBarLeft, kPlotTop, kBarWidth - 1, kPlotHeight - 1);
    const auto y = [&](double level) {
        if (range.high <= range.low) return kPlotTop + kPlotHeight / 2;
        return kPlotTop + static_cast<int>(std::lround((range.high - level) /
                                                       (range.high - range.low) * kPlotHeight));
    };
    const int right = kBarLeft + kBarWidth;
    EachTick(range.low, range.high, [&](double level) {
        painter.drawLine(right, y(level), right + kTickLength, y(level));
        painter.drawText(QRect(right + 8, y(level) - 8, 80, 16), Qt::AlignLeft | Qt::AlignVCenter,
                         Label(level));
    });
    painter.drawText(QRect(kBarLeft - 20, kPlotTop - 20, 100, 16), Qt::AlignLeft,
                     QString::fromStdString(unit));
}

}  // namespace

QColor Colour(double fraction) {
    const double position = std::clamp(fraction, 0.0, 1.0) * kViridisSteps;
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
    if (series.traces.empty()) return image;
    const Range range = LevelRange(series.traces);
    const TimeSpan times = Times(series.traces);
    QPainter painter(&image);
    DrawHeat(painter, series, range, times);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 8, kWidth, 20), Qt::AlignHCenter,
                     QString::fromStdString(series.title));
    DrawFrequencyTicks(painter, series);
    DrawTimeTicks(painter, times);
    DrawColourBar(painter, range, series.unit);
    return image;
}

bool WriteWaterfall(const WaterfallSeries& series, const std::string& path, std::string& error) {
    return WriteImagePng(DrawWaterfall(series), "the waterfall", path, error);
}
