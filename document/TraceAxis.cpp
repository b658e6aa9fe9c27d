#include "TraceAxis.h"

TraceAxis TraceAxis::Sweep(double centerHz, double spanHz, int32_t points) {
    if (points <= 1) return Steps(centerHz, 0.0);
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
