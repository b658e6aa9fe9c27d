/*
 * Builds an axis as either a first frequency with a step or a sample window with a rate, and
 * inverts At to find a point.
 */
#include "TraceAxis.h"

#include <cmath>

TraceAxis TraceAxis::Sweep(double centerHz, double spanHz, int32_t points) {
    if (points <= 1) return Steps(centerHz, 0.0);
    // Five points over 100 Hz have four gaps, 25 Hz each.
    return Steps(centerHz - spanHz * 0.5, spanHz / (points - 1));
}

TraceAxis TraceAxis::Steps(double firstHz, double stepHz) {
    TraceAxis axis;
    axis.m_firstHz = firstHz;
    axis.m_stepHz = stepHz;
    return axis;
}

TraceAxis TraceAxis::Samples(int32_t firstSample, int32_t window, double sampleRateHz) {
    TraceAxis axis;
    axis.m_firstSample = firstSample;
    axis.m_window = window;
    axis.m_sampleRateHz = sampleRateHz;
    return axis;
}

int32_t TraceAxis::Nearest(double x, int32_t points) const {
    if (points < 2) return 0;
    const double first = At(0);
    const double step = At(1) - first;
    if (step == 0.0 || !std::isfinite(step)) return 0;
    const double k = std::round((x - first) / step);
    // The negated test also catches a NaN, which must not reach the cast.
    if (!(k > 0)) return 0;
    return k >= points - 1 ? points - 1 : static_cast<int32_t>(k);
}
