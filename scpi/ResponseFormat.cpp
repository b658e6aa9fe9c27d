/*
 * Appends response data to a string the caller owns, leaving what is already there in front. The
 * session's format picks the path: text is written number by number with commas between, and the
 * two binary formats share one template that writes a definite-length block. Integer lists join
 * the binary path by way of doubles, so both kinds of list have the same block layout. Nothing
 * here keeps state between calls.
 */
#include "ResponseFormat.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace scpi {
namespace {

template <class Float>
void AppendFloats(std::string& out, std::span<const double> values, bool swapped) {
    using Bits = std::conditional_t<sizeof(Float) == 4, uint32_t, uint64_t>;
    // NORMal is the network's order, most significant byte first.
    const bool reverse = (std::endian::native == std::endian::little) != swapped;
    // The block header is '#', the count of length digits, then the length in bytes: 401 values as
    // REAL,32 take 1604 bytes and begin "#41604".
    const size_t bytes = values.size() * sizeof(Float);
    const std::string length = std::to_string(bytes);
    out += '#';
    out += std::to_string(length.size());
    out += length;
    const size_t at = out.size();
    out.resize(at + bytes);
    char* p = out.data() + at;
    for (const double value : values) {
        Bits bits = std::bit_cast<Bits>(static_cast<Float>(value));
        if (reverse) {
            if constexpr (sizeof(Float) == 4)
                bits = __builtin_bswap32(bits);
            else
                bits = __builtin_bswap64(bits);
        }
        // Copied bytewise because the block starts at whatever offset the text before it left,
        // which need not be aligned for Bits.
        std::memcpy(p, &bits, sizeof bits);
        p += sizeof bits;
    }
}

}  // namespace

void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        out += "9.91E+37";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "9.9E+37" : "-9.9E+37";
        return;
    }
    // Fixed notation of a double can need more than 300 characters, for the largest values as for
    // the smallest; 400 holds them all.
    char text[400];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    out.append(text, ec == std::errc() ? end : text);
}

std::string FormatNumber(double value) {
    std::string text;
    AppendNumber(text, value);
    return text;
}

void AppendValues(std::string& out, std::span<const double> values, const Session& session) {
    switch (session.format) {
        case DataFormat::Real32:
            AppendFloats<float>(out, values, session.swapped);
            return;
        case DataFormat::Real64:
            AppendFloats<double>(out, values, session.swapped);
            return;
        case DataFormat::Ascii:
            break;
    }
    out.reserve(out.size() + values.size() * 12);
    for (size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += ',';
        AppendNumber(out, values[k]);
    }
}

void AppendValues(std::string& out, std::span<const int32_t> values, const Session& session) {
    if (session.format != DataFormat::Ascii) {
        // A double holds an int32_t exactly; REAL,32 then rounds magnitudes above 16777216 that a
        // float cannot hold.
        const std::vector<double> asDoubles(values.begin(), values.end());
        AppendValues(out, std::span<const double>(asDoubles), session);
        return;
    }
    for (size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += ',';
        out += std::to_string(values[k]);
    }
}

}  // namespace scpi
