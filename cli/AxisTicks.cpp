#include "AxisTicks.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kMostTicks = 50;

}  // namespace

double TickStep(double span) {
    if (!(span > 0.0) || !std::isfinite(span)) return 1.0;
    const double raw = span / 6.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double normalized = raw / magnitude;
    return magnitude * (normalized < 1.5   ? 1.0
                        : normalized < 3.5 ? 2.0
                        : normalized < 7.5 ? 5.0
                                           : 10.0);
}

std::vector<double> TickValues(double low, double high) {
    if (!std::isfinite(high - low) || high < low) return {};
    if (high == low) return {low};
    const double step = TickStep(high - low);
    const double first = std::ceil(low / step);
    std::vector<double> ticks;
    // A range too narrow for its magnitude's precision (or too wide to count) gets no more ticks
    // than a plot can show, rather than a loop that never ends.
    for (int k = 0; k < kMostTicks; ++k) {
        const double value = (first + k) * step;
        if (!(value <= high + step * 1e-9)) break;
        ticks.push_back(std::abs(value) < step * 1e-9 ? 0.0 : value);
    }
    return ticks;
}

double AxisFraction(double value, double low, double high) {
    return (value / 2 - low / 2) / (high / 2 - low / 2);
}

std::string TickLabel(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}
