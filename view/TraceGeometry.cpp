#include "TraceGeometry.h"

#include <algorithm>
#include <cmath>

TraceGeometry::TraceGeometry(int32_t count, const TraceExtremes& extremes)
    : m_points(count), m_count(static_cast<double>(count)) {
    if (!extremes.found || !(extremes.max > extremes.min)) return;
    m_flat = false;
    m_scaledMin = extremes.min;
    m_scaledRange = extremes.max - extremes.min;
    if (std::isinf(m_scaledRange)) {
        // Only extremes near the largest double get here. Their halves cannot overflow when
        // subtracted, and halving loses at most the last bit of a tiny value, far below a pixel.
        m_scale = 0.5;
        m_scaledMin = extremes.min * 0.5;
        m_scaledRange = extremes.max * 0.5 - extremes.min * 0.5;
    }
}

int32_t TraceGeometry::FirstPointRightOf(int x) const {
    // Start from X solved for i, then step to the exact boundary: the estimate is off by at most
    // a point or two of rounding.
    const double estimate =
        std::ceil((x + 1 - plot::kPlotLeft) / static_cast<double>(plot::kPlotWidth) * m_count);
    auto i = static_cast<int32_t>(std::clamp(estimate, 0.0, m_count));
    while (i > 0 && X(i - 1) > x) --i;
    while (i < m_points && X(i) <= x) ++i;
    return i;
}
