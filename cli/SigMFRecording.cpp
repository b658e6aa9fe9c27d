/*
 * Collects I/Q packets in memory and writes them out as a pair of files. Add appends each packet's
 * samples to one byte string and notes where they begin; Meta builds the JSON from those notes and
 * the description, and Write hands both texts over in a single call. The running sample count ties
 * the two together: it places each capture within the data.
 */
#include "SigMFRecording.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

#include "JsonText.h"
#include "SweepLog.h"
#include "TraceCsv.h"
#include "WholeFile.h"

namespace {

// Append copies values as they lie in memory, which matches the "_le" in both datatype names only
// on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the samples are written as they lie");

// Full scale of the library's 32-bit samples: cf32_le holds them as fractions of it.
constexpr double kFullScale = 2147483648.0;

template <class Value>
void Append(std::string& bytes, Value value) {
    // The width follows the argument's type, so callers must pass exactly the type the file should
    // hold, hence the casts to float.
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    bytes.append(raw, sizeof raw);
}

}  // namespace

const char* SigMFDatatypeName(SigMFDatatype datatype) {
    return datatype == SigMFDatatype::Ci32 ? "ci32_le" : "cf32_le";
}

SigMFRecording::SigMFRecording(SigMFDescription description)
    : m_description(std::move(description)) {}

void SigMFRecording::Add(const IQPacket& packet, std::chrono::system_clock::time_point taken) {
    // A sample needs both halves: if one list is longer, its surplus is dropped and the
    // interleaving stays in step.
    const size_t samples = std::min(packet.i.size(), packet.q.size());
    // Must come before m_samples grows, since a capture starts at the count so far: packets of
    // 1000 and 500 samples start at 0 and 1000, and leave the count at 1500.
    m_captures.push_back({m_samples, packet.centerHz, UtcTimestamp(taken)});
    for (size_t n = 0; n < samples; ++n) {
        if (m_description.datatype == SigMFDatatype::Ci32) {
            Append(m_data, packet.i[n]);
            Append(m_data, packet.q[n]);
        } else {
            // Divided as a double and only then narrowed: 1073741824 becomes 0.5 and -2147483648
            // becomes -1.0.
            Append(m_data, static_cast<float>(packet.i[n] / kFullScale));
            Append(m_data, static_cast<float>(packet.q[n] / kFullScale));
        }
    }
    m_samples += static_cast<int64_t>(samples);
}

std::string SigMFRecording::Meta() const {
    std::string meta = "{\n  \"global\": {\n    \"core:datatype\": \"";
    meta += SigMFDatatypeName(m_description.datatype);
    meta += "\",\n    \"core:sample_rate\": " + ShortestText(m_description.sampleRateHz);
    meta += ",\n    \"core:version\": \"1.0.0\",\n    \"core:hw\": " +
            JsonString(m_description.hardware);
    meta += ",\n    \"core:recorder\": " + JsonString(m_description.recorder);
    meta += "\n  },\n  \"captures\": [";
    for (size_t k = 0; k < m_captures.size(); ++k) {
        const Capture& capture = m_captures[k];
        // The comma goes before each capture but the first, because JSON allows none after the
        // last.
        meta += k == 0 ? "\n" : ",\n";
        meta += "    {\n      \"core:sample_start\": " + std::to_string(capture.sampleStart);
        // JSON has no NaN or infinity: a center the library gave as such is left unsaid.
        if (std::isfinite(capture.frequencyHz)) {
            meta += ",\n      \"core:frequency\": " + ShortestText(capture.frequencyHz);
        }
        meta += ",\n      \"core:datetime\": " + JsonString(capture.datetime) + "\n    }";
    }
    meta += "\n  ],\n  \"annotations\": []\n}\n";
    return meta;
}

bool SigMFRecording::Write(const std::string& base, std::string& error) const {
    const std::string meta = Meta();
    return WriteWholeFiles({{base + ".sigmf-data", m_data}, {base + ".sigmf-meta", meta}}, error);
}
