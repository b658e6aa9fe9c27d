/*
 * Takes trace CSV apart in stages: TraceCsvLines yields checked lines, CommentText and
 * SplitTraceHeader cut one by its role, and SplitTraceFields and ParseTraceNumber turn a row into
 * numbers. The pieces handed out are views into the caller's line, so they last only until that
 * string changes. A malformed line throws TraceCsvRefusal, while text that merely does not match
 * gives nullopt.
 */
#include "TraceCsvSyntax.h"

#include <charconv>
#include <cmath>

namespace {

// Far longer than any line either program writes (a comment line holds a library's path), short
// enough that a file of one endless line is refused at once.
constexpr size_t kLongestLine = 16384;

}  // namespace

std::string_view CommentPrefix(TraceComment comment) {
    switch (comment) {
        case TraceComment::Command:
            return "# sweepdemo-cli ";
        case TraceComment::Library:
            return "# ";
        case TraceComment::Settings:
            return "# settings: ";
        case TraceComment::Result:
            return "# result: ";
        case TraceComment::Points:
            return "# points: ";
        case TraceComment::Sweeps:
            return "# sweeps: ";
    }
    return "# ";
}

std::optional<std::string_view> CommentText(std::string_view line, TraceComment comment) {
    const std::string_view prefix = CommentPrefix(comment);
    // substr clamps to the line's length, so a short line compares unequal instead of throwing.
    // Library's "# " also matches the longer prefixes: "# settings: x" would pass as "settings:
    // x".
    if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
    return line.substr(prefix.size());
}

std::optional<TraceHeaderColumns> SplitTraceHeader(std::string_view line, bool log) {
    if (log) {
        if (!line.starts_with(kLogTimeColumns)) return std::nullopt;
        line.remove_prefix(kLogTimeColumns.size());
    }
    const size_t comma = line.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    TraceHeaderColumns columns;
    columns.x = line.substr(0, comma);
    line.remove_prefix(comma + 1);
    // In a log, "level_dbm,max_hold_dbm" splits into "level_dbm" and ",max_hold_dbm"; without a
    // comma, npos gives value the whole rest and leaves holds empty.
    columns.value = line.substr(0, log ? line.find(',') : std::string_view::npos);
    columns.holds = line.substr(columns.value.size());
    return columns;
}

bool TraceCsvLines::Next(std::string& line) {
    line.clear();
    if (m_buffer == nullptr) return false;
    int c = m_buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    // Counted before the line is read, so that Refuse names the line at fault.
    ++m_number;
    while (c != '\n') {
        if (c == std::char_traits<char>::eof()) Refuse("the line is cut short");
        // Tested before appending: 16384 characters pass, one more is refused, a closing '\r'
        // included.
        if (line.size() == kLongestLine) Refuse("the line is too long");
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && byte != '\t' && byte != '\r') Refuse("this is not text");
        line += static_cast<char>(byte);
        c = m_buffer->sbumpc();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void TraceCsvLines::Refuse(const std::string& why) const {
    throw TraceCsvRefusal{"line " + std::to_string(m_number) + ": " + why};
}

size_t SplitTraceFields(std::string_view line, std::span<std::string_view> fields) {
    size_t count = 0;
    for (size_t start = 0;; ++count) {
        const size_t comma = line.find(',', start);
        // "1,,3" has three fields, the middle one empty, and an empty line has one.
        const size_t length = comma == std::string_view::npos ? comma : comma - start;
        if (count < fields.size()) fields[count] = line.substr(start, length);
        if (comma == std::string_view::npos) return count + 1;
        start = comma + 1;
    }
}

std::optional<double> ParseTraceNumber(std::string_view field) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars stops without an error after the 1.5 of "1.5x"; only the end test rejects it.
    if (field.empty() || ec != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    // std::to_chars spells what is no finite number these four ways; from_chars reads more.
    if (!std::isfinite(value) && field != "nan" && field != "-nan" && field != "inf" &&
        field != "-inf") {
        return std::nullopt;
    }
    return value;
}
