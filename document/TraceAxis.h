// Where the points of a trace lie along the x axis: a sweep's frequencies in Hz, evenly spaced,
// or the times in seconds of the I/Q samples that the trace shows.
#ifndef SWEEPDEMO_DOCUMENT_TRACEAXIS_H
#define SWEEPDEMO_DOCUMENT_TRACEAXIS_H

#include <cstdint>

class TraceAxis {
public:
    // No trace: every point at 0 Hz.
    TraceAxis() = default;
    // `points` points spread evenly from center - span / 2 to center + span / 2; one point lies
    // at the center.
    static TraceAxis Sweep(double centerHz, double spanHz, int32_t points);
    // Point k at firstHz + k * stepHz.
    static TraceAxis Steps(double firstHz, double stepHz);
    // Point k shows sample firstSample + (k mod window) of a packet taken at sampleRateHz.
    static TraceAxis Samples(int32_t firstSample, int32_t window, double sampleRateHz);

    // The frequency in Hz, or the time in seconds, of point k.
    double At(int32_t k) const {
        return InSeconds() ? (firstSample_ + k % window_) / sampleRateHz_ : firstHz_ + stepHz_ * k;
    }
    bool InSeconds() const { return sampleRateHz_ > 0.0; }

private:
    double firstHz_ = 0.0;
    double stepHz_ = 0.0;
    int32_t firstSample_ = 0;
    int32_t window_ = 1;
    double sampleRateHz_ = 0.0;  // 0 for a frequency axis
};

#endif
