// An I/Q packet as a SigMF recording, which common I/Q viewers and flowgraph tools open:
// BASE.sigmf-data holds the samples interleaved (I0 Q0 I1 Q1 ...) as 32-bit little-endian
// integers (ci32_le), BASE.sigmf-meta the JSON that says what they are.
#ifndef SWEEPDEMO_CLI_SIGMFRECORDING_H
#define SWEEPDEMO_CLI_SIGMFRECORDING_H

#include <chrono>
#include <string>

#include "IQDemodulation.h"

struct SigMFCapture {
    const IQPacket& packet;
    double sampleRateHz;   // after decimation
    std::string hardware;  // the instrument library
    std::string recorder;  // the program and its version
    std::chrono::system_clock::time_point taken;
};

std::string SigMFData(const IQPacket& packet);
std::string SigMFMeta(const SigMFCapture& capture);

// Writes both files, each whole; false, with the reason in `error`, when one failed.
bool WriteSigMF(const std::string& base, const SigMFCapture& capture, std::string& error);

#endif
