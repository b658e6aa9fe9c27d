// Turning one I/Q packet into a 512-point trace: the raw samples, the FM deviation in Hz, or the
// AM amplitude in percent of its mean. Each reads one fixed window of the packet.
#ifndef SWEEPDEMO_DOCUMENT_IQDEMODULATION_H
#define SWEEPDEMO_DOCUMENT_IQDEMODULATION_H

#include <cstdint>
#include <span>
#include <vector>

#include "InstrumentFacts.h"
#include "TraceAxis.h"

constexpr int32_t kIQPacketSamples = 4096;
constexpr int32_t kIQTracePoints = 512;

// One packet as the library returned it: I and Q samples, and the center it tuned to.
struct IQPacket {
    std::vector<int32_t> i;
    std::vector<int32_t> q;
    double centerHz = 0.0;
};

using IQSamples = std::span<const int32_t, kIQPacketSamples>;
using IQTrace = std::span<double, kIQTracePoints>;

// I[3840..4095] into points 0..255, then Q[3840..4095] into points 256..511.
void RawCopy(IQSamples i, IQSamples q, IQTrace trace);

// Point k: the phase of sample 2999 + k minus that of sample 3000 + k, wrapped, in Hz at the
// packet's rate (kIQSampleRateHz divided by the decimation). A phase turning counter-clockwise
// gives negative values.
void FmDemodulate(IQSamples i, IQSamples q, int32_t decimation, IQTrace trace);

// Brings a phase step past +-3.14159265358979 back by 6.28318530717958; a step exactly at
// either threshold passes unchanged.
double WrapPhaseStep(double step);

// Point k: the magnitude of sample 3000 + k in percent of the mean magnitude of the 512. An
// all-zero window has no mean: every point is then 0.
void AmDemodulate(IQSamples i, IQSamples q, IQTrace trace);

// The packet's sample rate at this decimation: kIQSampleRateHz divided by it.
double IQSampleRateHz(int32_t decimation);

// The times of the points of a trace of this kind (TRACE_RAW_IQ, TRACE_FM or TRACE_AM): each
// point's sample at the packet's rate after the decimation.
TraceAxis IQTraceAxis(int32_t traceKind, int32_t decimation);

#endif
