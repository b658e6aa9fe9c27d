#include "AxisTicks.h"

#include <cmath>
#include <cstdio>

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
    if (!std::isfinite(low) || !std::isfinite(high) || high < low) return {};
    if (high == low) return {low};
    const double step = TickStep(high - low);
    std::vector<double> ticks;
    for (double n = std::ceil(low / step); n * step <= high + step * 1e-9; n += 1.0) {
        const double value = n * step;
        ticks.push_back(std::abs(value) < step * 1e-9 ? 0.0 : value);
    }
    return ticks;
}

std::string TickLabel(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}
