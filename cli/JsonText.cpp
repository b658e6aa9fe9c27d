/*
 * Builds a quoted JSON string in one pass over the bytes. ASCII that JSON reserves is escaped
 * first, and whatever remains goes to SequenceLength, which either accepts a whole UTF-8 sequence
 * to copy or makes JsonString replace a single byte and try again at the next.
 */
#include "JsonText.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* kReplacement = "\xef\xbf\xbd";  // U+FFFD

bool Continuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` (1 to 4), or 0: no overlong forms, no
// surrogates, nothing above U+10FFFF.
size_t SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    // Bounds of the second byte, narrowed below for four leads: e0 80 would be overlong, ed a0 a
    // surrogate, f0 80 overlong and f4 90 above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (at + length > text.size() || byte(1) < low || byte(1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if (!Continuation(byte(k))) return 0;
    }
    return length;
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string json = "\"";
    json.reserve(text.size() + 2);
    for (size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += static_cast<char>(c);
        } else if (c == '\n') {
            json += "\\n";
        } else if (c == '\t') {
            json += "\\t";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            json += escaped;
        } else if (const size_t length = SequenceLength(text, at); length == 0) {
            // Only one byte is consumed, so e2 82 41 becomes two replacement characters followed
            // by "A".
            json += kReplacement;
        } else {
            json.append(text.substr(at, length));
            at += length;
            continue;
        }
        ++at;
    }
    return json + "\"";
}
