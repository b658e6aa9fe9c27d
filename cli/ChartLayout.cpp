/*
 * Turns a trace into pixel positions and label texts without drawing anything. LayOut first
 * settles the ranges of both axes, then places the ticks and the peak through PixelX and PixelY,
 * which read those ranges from the layout. The ranges must therefore be final before any position
 * is computed. Values that are not finite are passed over in the range and in the search for the
 * peak.
 */
#include "ChartLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "AxisTicks.h"
#include "FrequencyUnits.h"

namespace chart {
namespace {

// Starts inside out, so the first finite value sets both ends, and low stays above high until one
// is taken.
struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Take(std::span<const double> values) {
        for (const double v : values) {
            if (!std::isfinite(v)) continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    bool Empty() const { return low > high; }
};

// Digits after the point that tell neighbouring points apart: as many as the step between them
// takes where it takes at most three more than its first digit, else one more than that.
int Decimals(double step) {
    if (!(step > 0.0) || !std::isfinite(step)) return 3;
    // A step of 0.25 starts at one digit, where 2.5 is not whole, and ends at two, where 25 is. A
    // step of 1/3 is never whole, so it gets 1 + 1 = 2. The 1e-9 keeps rounding from adding a
    // digit to an exact power of ten.
    const int least = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 9);
    for (int decimals = least; decimals < std::min(least + 3, 9); ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < 1e-6 * scaled) return decimals;
    }
    return std::min(least + 1, 9);
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::optional<Peak> FindPeak(const ChartTrace& trace, const Layout& layout) {
    std::optional<size_t> best;
    for (size_t k = 0; k < trace.values.size(); ++k) {
        // The strict comparison keeps the first of several equal peaks.
        if (std::isfinite(trace.values[k]) && (!best || trace.values[k] > trace.values[*best])) {
            best = k;
        }
    }
    if (!best) return std::nullopt;
    const double x = PointX(trace, *best);
    const double step =
        trace.values.size() > 1 ? std::abs(PointX(trace, 1) - PointX(trace, 0)) : 0.0;
    const std::string where = Fixed(x, Decimals(step)) + (trace.timeAxis ? " s" : " MHz");
    // Levels to a hundredth of a decibel, other values in six digits.
    const double value = trace.values[*best];
    const bool decibels = trace.unit == "dBm" || trace.unit == "dB";
    const std::string what = (decibels ? Fixed(value, 2) : TickLabel(value)) + " " + trace.unit;
    return Peak{static_cast<int>(*best), PixelX(layout, x), PixelY(layout, value),
                "Peak: " + where + ", " + what};
}

}  // namespace

double PointX(const ChartTrace& trace, size_t k) {
    const double scale = trace.timeAxis ? 1.0 : kMHzToHz;
    const size_t points = trace.values.size();
    // A single point has no spacing, and the division below would be by zero.
    if (points < 2) return trace.firstX / scale;
    const double fraction = static_cast<double>(k) / static_cast<double>(points - 1);
    return (trace.firstX + (trace.lastX - trace.firstX) * fraction) / scale;
}

int PixelX(const Layout& layout, double x) {
    return kPlotLeft +
           static_cast<int>(std::lround(AxisFraction(x, layout.xLow, layout.xHigh) * kPlotWidth));
}

int PixelY(const Layout& layout, double value) {
    // Pixel rows grow downward, hence the 1.0 minus: yHigh lands on row 50 and yLow on row 510.
    return kPlotTop + static_cast<int>(std::lround(
                          (1.0 - AxisFraction(value, layout.yLow, layout.yHigh)) * kPlotHeight));
}

Layout LayOut(const ChartTrace& trace) {
    Layout layout;
    layout.title = trace.title;
    layout.xTitle = trace.timeAxis ? "Time (s)" : "Frequency (MHz)";
    layout.yTitle = trace.quantity + " (" + trace.unit + ")";
    const double first = PointX(trace, 0);
    const double last = PointX(trace, trace.values.empty() ? 0 : trace.values.size() - 1);
    // A trace may run from high to low; the axis still rises from left to right.
    layout.xLow = std::min(first, last);
    layout.xHigh = std::max(first, last);
    if (!(layout.xHigh > layout.xLow)) {
        // A range of no width would make AxisFraction divide by zero.
        layout.xLow -= 0.5;
        layout.xHigh += 0.5;
    }
    Extent extent;
    extent.Take(trace.values);
    extent.Take(trace.second);
    if (extent.Empty()) {
        layout.notice = kNoFiniteValues;
        extent = {-1.0, 1.0};
    }
    // A margin of a twentieth of the range above and below, and a range of one value widened;
    // in halves and within the largest double, so that no range of finite values overflows.
    const double margin = extent.high > extent.low ? (extent.high / 2 - extent.low / 2) / 10 : 1.0;
    const double most = std::numeric_limits<double>::max();
    layout.yLow = std::max(extent.low - margin, -most);
    layout.yHigh = std::min(extent.high + margin, most);
    for (const double x : TickValues(layout.xLow, layout.xHigh)) {
        layout.xTicks.push_back({PixelX(layout, x), TickLabel(x)});
    }
    for (const double y : TickValues(layout.yLow, layout.yHigh)) {
        layout.yTicks.push_back({PixelY(layout, y), TickLabel(y)});
    }
    layout.peak = FindPeak(trace, layout);
    return layout;
}

}  // namespace chart
