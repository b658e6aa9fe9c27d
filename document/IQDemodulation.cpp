#include "IQDemodulation.h"

#include <cmath>

#include "TraceKind.h"

namespace {

constexpr int32_t kRawWindowStart = 3840;
constexpr int32_t kRawWindowSamples = kIQTracePoints / 2;
constexpr int32_t kDemodWindowStart = 3000;

// Truncated decimals (a hair below pi, 2 pi and 1 / 2 pi) that the traces have always been
// computed with: keep them as written, not as the nearest doubles.
constexpr double kWrapThreshold = 3.14159265358979;
constexpr double kWrapStep = 6.28318530717958;
constexpr double kCyclesPerRadian = 0.1591549431;
constexpr double kAmScale = 51200.0;  // 512 points x 100 percent

double Phase(IQSamples i, IQSamples q, int32_t n) {
    return std::atan2(q[n], i[n]);
}

}  // namespace

void RawCopy(IQSamples i, IQSamples q, IQTrace trace) {
    for (int32_t k = 0; k < kRawWindowSamples; ++k) {
        trace[k] = i[kRawWindowStart + k];
        trace[kRawWindowSamples + k] = q[kRawWindowStart + k];
    }
}

double WrapPhaseStep(double step) {
    if (step > kWrapThreshold) step -= kWrapStep;
    if (step < -kWrapThreshold) step += kWrapStep;
    return step;
}

void FmDemodulate(IQSamples i, IQSamples q, int32_t decimation, IQTrace trace) {
    double previous = Phase(i, q, kDemodWindowStart - 1);
    for (int32_t k = 0; k < kIQTracePoints; ++k) {
        const double current = Phase(i, q, kDemodWindowStart + k);
        const double step = WrapPhaseStep(previous - current);
        previous = current;
        trace[k] = step * kCyclesPerRadian * kIQSampleRateHz / decimation;
    }
}

void AmDemodulate(IQSamples i, IQSamples q, IQTrace trace) {
    double sum = 0.0;
    for (int32_t k = 0; k < kIQTracePoints; ++k) {
        const double in = i[kDemodWindowStart + k];
        const double quad = q[kDemodWindowStart + k];
        trace[k] = std::sqrt(in * in + quad * quad);
        sum = trace[k] + sum;
    }
    // An all-zero window has no mean to divide by: its points stay 0 rather than 0 / 0.
    if (sum == 0.0) return;
    const double factor = kAmScale / sum;
    for (double& point : trace) point = point * factor;
}

double IQSampleRateHz(int32_t decimation) {
    return kIQSampleRateHz / decimation;
}

TraceAxis IQTraceAxis(int32_t traceKind, int32_t decimation) {
    const double sampleRateHz = IQSampleRateHz(decimation);
    if (traceKind == TRACE_RAW_IQ) {
        return TraceAxis::Samples(kRawWindowStart, kRawWindowSamples, sampleRateHz);
    }
    return TraceAxis::Samples(kDemodWindowStart, kIQTracePoints, sampleRateHz);
}
