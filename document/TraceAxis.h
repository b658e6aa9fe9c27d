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
        return InSeconds() ? (m_firstSample + k % m_window) / m_sampleRateHz
                           : m_firstHz + m_stepHz * k;
    }
    bool InSeconds() const { return m_sampleRateHz > 0.0; }
    // Of points 0 to points - 1, spaced as points 0 and 1 are, the one whose x lies nearest to
    // `x`: the first or the last for an x beyond them, the later of two it lies exactly halfway
    // between. 0 for fewer than two points, for no step between them and for a NaN.
    int32_t Nearest(double x, int32_t points) const;

private:
    double m_firstHz = 0.0;
    double m_stepHz = 0.0;
    int32_t m_firstSample = 0;
    int32_t m_window = 1;
    double m_sampleRateHz = 0.0;  // 0 for a frequency axis
};

#endif
