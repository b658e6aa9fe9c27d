// The pieces of our CSV that its writers and readers share: the comment lines that say what a file
// holds; its lines, checked to be whole lines of text; the fields of a row; and the numbers in
// them, read the one way the writer writes them.
#ifndef SWEEPDEMO_DOCUMENT_TRACECSVSYNTAX_H
#define SWEEPDEMO_DOCUMENT_TRACECSVSYNTAX_H

#include <cstdint>
#include <optional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

// The comment lines that say what a file holds, in the order they are written.
enum class TraceComment { Command, Library, Settings, Result, Points, Sweeps };

// How the comment line starts: "# sweepdemo-cli ", "# ", "# settings: ", "# result: ",
// "# points: ", "# sweeps: " (a log's own line, after the points).
std::string_view CommentPrefix(TraceComment comment);
// The text of `line` after the prefix of `comment`; nothing when the line does not start so.
std::optional<std::string_view> CommentText(std::string_view line, TraceComment comment);

// A log's header starts with the columns that say when each row's sweep was taken.
inline constexpr std::string_view kLogTimeColumns = "timestamp_utc,elapsed_s,";

// The columns a header line names: the x column, then the values'. For one trace the value column
// is all that follows ("i,q" for raw I/Q); a log's header starts with kLogTimeColumns, and its
// value column may be followed by hold columns.
struct TraceHeaderColumns {
    std::string_view x;      // "frequency_hz", "time_s"
    std::string_view value;  // "level_dbm", ...
    std::string_view holds;  // a log's columns after the value, each after its comma; "" for none
};

// The columns of `line` as a log's header, or as a trace's; nothing when a log's header lacks its
// time columns, or no comma follows the x column. Which names the columns may have is the
// reader's to judge.
std::optional<TraceHeaderColumns> SplitTraceHeader(std::string_view line, bool log);

// Why a file is not one of ours, starting with its line: "line 7: ...".
struct TraceCsvRefusal {
    std::string reason;
};

// The lines of a file. A line cut short by the end of the file, a line longer than any either
// program writes, or a control character other than a tab is refused with TraceCsvRefusal.
class TraceCsvLines {
public:
    explicit TraceCsvLines(std::streambuf* buffer) : m_buffer(buffer) {}

    // The next line without its line break ("\n" or "\r\n"); false at the end of the file.
    bool Next(std::string& line);
    // The number of the line last read, from 1; 0 before the first.
    int64_t Number() const { return m_number; }
    // Throws the refusal of the line last read.
    [[noreturn]] void Refuse(const std::string& why) const;

private:
    std::streambuf* m_buffer;
    int64_t m_number = 0;
};

// The fields of `line` between its commas, as many as `fields` holds; returns how many there are,
// which may be more.
size_t SplitTraceFields(std::string_view line, std::span<std::string_view> fields);

// A number as our writer writes it: any form std::from_chars reads to the field's end, and for
// the levels the library left non-finite exactly "nan", "-nan", "inf" and "-inf". Nothing for any
// other text: "NaN", "Infinity", "nan(1)" and a number too large for a double ("1e999") included.
std::optional<double> ParseTraceNumber(std::string_view field);

#endif
