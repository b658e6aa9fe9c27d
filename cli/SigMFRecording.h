// I/Q packets as a SigMF recording, which common I/Q viewers and flowgraph tools open:
// BASE.sigmf-data holds the samples interleaved (I0 Q0 I1 Q1 ...), BASE.sigmf-meta the JSON that
// says what they are, with one capture per packet, since packets are not contiguous in time.
#ifndef SWEEPDEMO_CLI_SIGMFRECORDING_H
#define SWEEPDEMO_CLI_SIGMFRECORDING_H

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "IQDemodulation.h"

enum class SigMFDatatype {
    Cf32,  // cf32_le: 32-bit little-endian floats, the library's integers divided by 2^31
    Ci32,  // ci32_le: the library's 32-bit integers exactly, little-endian
};

// "cf32_le" or "ci32_le".
const char* SigMFDatatypeName(SigMFDatatype datatype);

struct SigMFDescription {
    SigMFDatatype datatype = SigMFDatatype::Cf32;
    double sampleRateHz = 0.0;  // after decimation
    std::string hardware;       // the instrument library
    std::string recorder;       // the program and its version
};

class SigMFRecording {
public:
    explicit SigMFRecording(SigMFDescription description);

    // Appends a packet's samples, as one capture that starts at `taken`.
    void Add(const IQPacket& packet, std::chrono::system_clock::time_point taken);

    const std::string& Data() const { return m_data; }
    std::string Meta() const;

    // Replaces BASE.sigmf-data and BASE.sigmf-meta together: both new, or both as they were.
    // False, with the reason in `error`, when they could not be written.
    bool Write(const std::string& base, std::string& error) const;

private:
    struct Capture {
        int64_t sampleStart;
        double frequencyHz;
        std::string datetime;
    };
    SigMFDescription m_description;
    std::vector<Capture> m_captures;
    std::string m_data;
    int64_t m_samples = 0;
};

#endif
