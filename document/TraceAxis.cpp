#include "TraceAxis.h"

TraceAxis TraceAxis::Sweep(double centerHz, double spanHz, int32_t points) {
    if (points <= 1) return Steps(centerHz, 0.0);
    return Steps(centerHz - spanHz * 0.5, spanHz / (points - 1));
}

TraceAxis TraceAxis::Steps(double firstHz, double stepHz) {
    TraceAxis axis;
    axis.firstHz_ = firstHz;
    axis.stepHz_ = stepHz;
    return axis;
}

TraceAxis TraceAxis::Samples(int32_t firstSample, int32_t window, double sampleRateHz) {
    TraceAxis axis;
    axis.firstSample_ = firstSample;
    axis.window_ = window;
    axis.sampleRateHz_ = sampleRateHz;
    return axis;
}
