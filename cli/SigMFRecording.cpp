#include "SigMFRecording.h"

#include <cstdint>
#include <cstdio>

#include "SweepLog.h"
#include "TraceCsv.h"
#include "WholeFile.h"

namespace {

void AppendLittleEndian(std::string& bytes, int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>((bits >> shift) & 0xffu);
    }
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string JsonString(const std::string& text) {
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            json += escaped;
        } else {
            json += c;
        }
    }
    return json + "\"";
}

}  // namespace

std::string SigMFData(const IQPacket& packet) {
    std::string bytes;
    bytes.reserve(packet.i.size() * 8);
    for (size_t n = 0; n < packet.i.size() && n < packet.q.size(); ++n) {
        AppendLittleEndian(bytes, packet.i[n]);
        AppendLittleEndian(bytes, packet.q[n]);
    }
    return bytes;
}

std::string SigMFMeta(const SigMFCapture& capture) {
    return "{\n"
           "  \"global\": {\n"
           "    \"core:datatype\": \"ci32_le\",\n"
           "    \"core:sample_rate\": " +
           ShortestText(capture.sampleRateHz) +
           ",\n"
           "    \"core:version\": \"1.0.0\",\n"
           "    \"core:hw\": " +
           JsonString(capture.hardware) +
           ",\n"
           "    \"core:recorder\": " +
           JsonString(capture.recorder) +
           "\n"
           "  },\n"
           "  \"captures\": [\n"
           "    {\n"
           "      \"core:sample_start\": 0,\n"
           "      \"core:frequency\": " +
           ShortestText(capture.packet.centerHz) +
           ",\n"
           "      \"core:datetime\": \"" +
           UtcTimestamp(capture.taken) +
           "\"\n"
           "    }\n"
           "  ],\n"
           "  \"annotations\": []\n"
           "}\n";
}

bool WriteSigMF(const std::string& base, const SigMFCapture& capture, std::string& error) {
    return WriteWholeFile(base + ".sigmf-data", SigMFData(capture.packet), error) &&
           WriteWholeFile(base + ".sigmf-meta", SigMFMeta(capture), error);
}
