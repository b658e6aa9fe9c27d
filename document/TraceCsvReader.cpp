/*
 * Parses a single trace or a log of sweeps in one pass over the lines. Reader::Read takes five
 * comment lines in a fixed order, then an optional sweeps line that marks a log, then the header,
 * which settles the trace's kind and the number of fields in a row. ReadRows depends on both,
 * collects the values and has FitAxis turn the x column back into a TraceAxis. Refusals travel as
 * TraceCsvRefusal up to ReadTraceCsv, which empties the result and returns the reason.
 */
#include "TraceCsvReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <new>
#include <span>
#include <string_view>

#include "IQDemodulation.h"
#include "SweepDemoDoc.h"
#include "TraceCsvSyntax.h"
#include "TraceKind.h"
#include "TraceKindTable.h"

namespace {

// The text of the next line, which must be the comment given.
std::string After(TraceCsvLines& lines, TraceComment comment, const char* what) {
    // Each call uses up one line, so the order of the calls in Read is the order the file must
    // have.
    std::string line;
    if (!lines.Next(line)) lines.Refuse(std::string("the file ends before ") + what);
    const std::optional<std::string_view> text = CommentText(line, comment);
    if (!text) {
        lines.Refuse(std::string("expected ") + what + " (\"" +
                     std::string(CommentPrefix(comment)) + "...\")");
    }
    return std::string(*text);
}

// 'text', for a message. Built by appending: GCC 12 takes a quote put in front of a string for
// an overlapping copy and warns at -O3.
std::string Quoted(std::string_view text) {
    std::string quoted(1, '\'');
    quoted.append(text) += '\'';
    return quoted;
}

// A field's number; NaN and infinities only where `finite` is false, as in the value columns,
// where they stand for what the library measured as none.
double Number(const TraceCsvLines& lines, std::string_view field, bool finite) {
    const std::optional<double> value = ParseTraceNumber(field);
    if (!value) lines.Refuse(Quoted(field) + " is not a number");
    if (finite && !std::isfinite(*value)) lines.Refuse(Quoted(field) + " is not a finite number");
    return *value;
}

// The line split at its commas into exactly `fields.size()` fields.
void Fields(const TraceCsvLines& lines, std::string_view line, std::span<std::string_view> fields) {
    const size_t count = SplitTraceFields(line, fields);
    // With both mismatches refused, the caller may read every element of `fields`.
    if (count > fields.size())
        lines.Refuse("more than " + std::to_string(fields.size()) + " fields");
    if (count < fields.size()) {
        lines.Refuse(std::to_string(fields.size()) + " fields expected, " + std::to_string(count) +
                     " found");
    }
}

bool IsCommand(const std::string& command) {
    return command == "slow" || command == "fast" || command == "tg" || command == "iq";
}

// The kind the command takes and the header names must agree.
const TraceKindRow& KindOf(TraceCsvLines& lines, const TraceSource& source,
                           const std::string& xHeader, const std::string& valueHeader) {
    const TraceKindRow* kind = TraceKindByHeader(valueHeader);
    if (kind == nullptr) lines.Refuse("'" + valueHeader + "' is not a column of a trace");
    const bool iq = kind->iqMode != nullptr;
    if (xHeader != kind->xHeader) {
        lines.Refuse("'" + xHeader + "' does not go with '" + valueHeader + "'");
    }
    // "iq" needs an I/Q kind, "tg" a tracking-generator kind, "slow" and "fast" one that is
    // neither. An empty command passes here, and Read then refuses it unless the file has zero
    // points.
    if (!source.command.empty() && (source.command == "iq"   ? !iq
                                    : source.command == "tg" ? !kind->trackingGenerator
                                                             : iq || kind->trackingGenerator)) {
        lines.Refuse("'" + valueHeader + "' is not what '" + source.command + "' measures");
    }
    return *kind;
}

// One trace's rows as they are read: the x column and the values (raw I/Q: I, then Q).
struct Rows {
    // Where this sweep starts in the file, for a refusal that comes only after its rows are read.
    // Clear leaves it alone; ReadRows sets it with the next first row.
    int64_t firstLine = 0;
    std::vector<double> x;
    std::vector<double> values;
    // Filled for raw I/Q only, and appended to the values at the end.
    std::vector<double> q;
    void Clear() {
        x.clear();
        values.clear();
        q.clear();
    }
};

// The axis that gives every x exactly as read; for sweeps, also one that gives them to within
// rounding (a file written elsewhere), else none.
std::optional<TraceAxis> FitAxis(const Rows& rows, const TraceKindRow& kind) {
    // Comparing doubles exactly is workable because AppendFixed writes text that reads back as the
    // same double.
    const auto reproduces = [&](const TraceAxis& axis) {
        for (size_t k = 0; k < rows.x.size(); ++k) {
            if (axis.At(static_cast<int32_t>(k)) != rows.x[k]) return false;
        }
        return true;
    };
    if (kind.iqMode != nullptr) {
        // The decimation is found by trial: the first whose sample times match the whole column
        // wins. With no rows, 1 matches at once.
        for (const int32_t decimation : {1, 2, 4, 8, 16}) {
            const TraceAxis axis = IQTraceAxis(kind.kind, decimation);
            if (reproduces(axis)) return axis;
        }
        return std::nullopt;
    }
    const size_t n = rows.x.size();
    if (n <= 1) return TraceAxis::Steps(n == 1 ? rows.x[0] : 0.0, 0.0);
    const double first = rows.x.front();
    // For x = 1000000, 2000000, 3000000 this is 2000000 / 2 = 1000000, which reproduces all three.
    const double step = (rows.x.back() - first) / static_cast<double>(n - 1);
    // The division may miss the step that was written by one rounding, so its two neighbouring
    // doubles and the first gap get a try too.
    for (const double candidate : {step, std::nextafter(step, INFINITY),
                                   std::nextafter(step, -INFINITY), rows.x[1] - first}) {
        const TraceAxis axis = TraceAxis::Steps(first, candidate);
        if (reproduces(axis)) return axis;
    }
    const TraceAxis axis = TraceAxis::Steps(first, step);
    // The tolerance grows with the larger of span and start: from 1 MHz to 1000 MHz it is 1e-9 *
    // 999000000 = 0.999 Hz. The 1.0 keeps it from vanishing for values near zero.
    const double tolerance =
        1e-9 * std::max({std::fabs(rows.x.back() - first), std::fabs(first), 1.0});
    for (size_t k = 0; k < n; ++k) {
        if (std::fabs(axis.At(static_cast<int32_t>(k)) - rows.x[k]) > tolerance) {
            return std::nullopt;
        }
    }
    return axis;
}

// Reads one file, once: the point count, the log flag and the kind must be known, in that order,
// before rows can be checked.
class Reader {
public:
    // Needs a stream with a buffer, which ReadTraceCsv checks first; `file` is held by reference
    // and filled as reading goes on.
    Reader(std::istream& in, TraceFile& file) : m_lines(in.rdbuf()), m_file(file) {}

    void Read() {
        m_file.source.command = After(m_lines, TraceComment::Command, "the command line");
        if (!m_file.source.command.empty() && !IsCommand(m_file.source.command)) {
            m_lines.Refuse("'" + m_file.source.command + "' is not a command that takes a trace");
        }
        m_file.source.library = After(m_lines, TraceComment::Library, "the instrument library");
        m_file.source.settings = After(m_lines, TraceComment::Settings, "the settings");
        m_file.source.result = After(m_lines, TraceComment::Result, "the result line");
        ReadPointCount(After(m_lines, TraceComment::Points, "the number of points"));
        std::string line;
        if (!m_lines.Next(line)) m_lines.Refuse("the file ends before the header");
        // The line after the point count is either the sweeps comment or already the header; only
        // a log has another line to fetch.
        m_log = CommentText(line, TraceComment::Sweeps).has_value();
        if (m_log && !m_lines.Next(line)) m_lines.Refuse("the file ends before the header");
        ReadHeader(line);
        m_file.source.trackingGenerator = m_kind->trackingGenerator;
        m_file.kind = m_kind->kind;
        // The command line alone may be empty, so this waits until the point count is known.
        if (m_file.source.command.empty() && m_points != 0) {
            m_lines.Refuse("a trace without a command");
        }
        ReadRows();
    }

private:
    void ReadPointCount(const std::string& text) {
        int64_t points = -1;
        // The number must use up the whole text: "10 " and "+10" are refused, and so is a count
        // too large for int64_t.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), points);
        if (ec != std::errc() || end != text.data() + text.size() || points < 0) {
            m_lines.Refuse("'" + text + "' is not a number of points");
        }
        // This bound also keeps the doubling in ReadHeader and the int32_t indices in FitAxis from
        // overflowing.
        if (points > CSweepDemoDoc::kMaxTracePoints) {
            m_lines.Refuse(std::to_string(points) + " points are more than a trace may hold (" +
                           std::to_string(CSweepDemoDoc::kMaxTracePoints) + ")");
        }
        m_points = points;
    }

    void ReadHeader(const std::string& line) {
        if (m_log && !line.starts_with(kLogTimeColumns)) m_lines.Refuse("not a log's header");
        const std::optional<TraceHeaderColumns> columns = SplitTraceHeader(line, m_log);
        if (!columns) m_lines.Refuse("not a trace's header");
        m_kind =
            &KindOf(m_lines, m_file.source, std::string(columns->x), std::string(columns->value));
        // A sample takes two values, so the limit is half as many: 33554432 samples pass, one more
        // does not.
        if (m_kind->kind == TRACE_RAW_IQ && m_points * 2 > CSweepDemoDoc::kMaxTracePoints) {
            m_lines.Refuse("more samples than a trace may hold");
        }
        m_fields = m_kind->kind == TRACE_RAW_IQ ? 3 : 2;
        if (!m_log) return;
        if (m_kind->iqMode != nullptr) m_lines.Refuse("a log holds sweeps, not I/Q samples");
        // ReadRows tells sweeps apart by counting rows, which needs at least one row per sweep.
        if (m_points == 0) m_lines.Refuse("a log of sweeps without points");
        // The holds as the writer writes them: the maximum's, then the minimum's, each only once.
        std::string_view holds = columns->holds;
        for (const char* hold : {m_kind->maxHoldHeader, m_kind->minHoldHeader}) {
            const std::string column = std::string(",") + hold;
            if (holds.substr(0, column.size()) == column) {
                holds.remove_prefix(column.size());
                ++m_holds;
            }
        }
        // Each name is cut off the front at most once, so a reversed pair leaves the maximum's
        // column over and is refused, as is a repeated one.
        if (!holds.empty()) m_lines.Refuse("'" + std::string(holds) + "' is not a log's column");
        // Two leading columns, x and the value, plus up to two holds: at most 6, the size of the
        // array in ReadRow. Another column needs a larger array there.
        m_fields = 4 + m_holds;
    }

    void ReadRow(std::string_view line, Rows& rows) {
        std::string_view fields[6];
        const std::span<std::string_view> row(fields, static_cast<size_t>(m_fields));
        Fields(m_lines, line, row);
        size_t next = 0;
        if (m_log) {
            // A log's first two columns and its holds are checked but not kept; the timestamp only
            // has to be non-empty.
            if (row[0].empty()) m_lines.Refuse("no timestamp");
            Number(m_lines, row[1], true);
            next = 2;
        }
        rows.x.push_back(Number(m_lines, row[next], true));
        rows.values.push_back(Number(m_lines, row[next + 1], false));
        if (m_kind->kind == TRACE_RAW_IQ) rows.q.push_back(Number(m_lines, row[next + 2], false));
        for (size_t h = next + 2; m_log && h < row.size(); ++h) Number(m_lines, row[h], false);
    }

    // `current` fills up and is swapped into `complete` when a further row shows that its sweep is
    // over. A log with 3 points and 7 rows counts two sweeps, keeps rows 4 to 6 and sets
    // lastSweepCut for row 7.
    void ReadRows() {
        Rows current;
        Rows complete;
        std::string line;
        const auto points = static_cast<size_t>(m_points);
        while (m_lines.Next(line)) {
            // Tested before the row is parsed, so a single trace of zero points refuses its first
            // row here.
            if (current.x.size() == points) {
                if (!m_log) {
                    m_lines.Refuse("more rows than the " + std::to_string(m_points) + " points");
                }
                std::swap(current, complete);
                current.Clear();
                ++m_file.sweeps;
            }
            if (current.x.empty()) current.firstLine = m_lines.Number();
            ReadRow(line, current);
        }
        // The final sweep has no row after it to trigger the swap in the loop, so it is moved
        // here. A single trace of zero points also passes, with empty columns.
        if (current.x.size() == points && (points > 0 || !m_log)) {
            std::swap(current, complete);
            if (m_log) ++m_file.sweeps;
        } else if (!m_log) {
            m_lines.Refuse("the file ends after " + std::to_string(current.x.size()) + " of its " +
                           std::to_string(m_points) + " points");
        } else if (m_file.sweeps == 0) {
            m_lines.Refuse("the log holds no complete sweep");
        } else {
            m_file.lastSweepCut = true;
        }
        // Only the sweep that is kept must fit an axis; the x values of a log's earlier sweeps
        // need only be finite numbers.
        const std::optional<TraceAxis> axis = FitAxis(complete, *m_kind);
        if (!axis) {
            // Names the sweep's first row, since the reading itself has reached the end of the
            // file by now.
            throw TraceCsvRefusal{"line " + std::to_string(complete.firstLine) + ": the " +
                                  (m_kind->iqMode != nullptr
                                       ? "times are not those of the samples"
                                       : "frequencies are not evenly spaced")};
        }
        m_file.axis = *axis;
        m_file.values = std::move(complete.values);
        // Puts Q behind I, the layout TraceCsv writes from: with 1000 samples, values[1000] is the
        // first Q.
        m_file.values.insert(m_file.values.end(), complete.q.begin(), complete.q.end());
    }

    TraceCsvLines m_lines;
    TraceFile& m_file;
    int64_t m_points = 0;
    bool m_log = false;
    // Hold columns in a log's header, 0 to 2.
    int m_holds = 0;
    int m_fields = 2;
    // Null until ReadHeader has accepted the header; ReadRow and ReadRows use it unchecked.
    const TraceKindRow* m_kind = nullptr;
};

}  // namespace

std::optional<std::string> ReadTraceCsv(std::istream& in, TraceFile& file) {
    file = TraceFile();
    // An empty file is one of earlier versions: no trace at all.
    if (in.rdbuf() == nullptr || in.peek() == std::char_traits<char>::eof()) return std::nullopt;
    try {
        Reader(in, file).Read();
        return std::nullopt;
    } catch (const TraceCsvRefusal& refusal) {
        // Reader fills the file piece by piece, so a refusal halfway must clear what it already
        // stored.
        file = TraceFile();
        return refusal.reason;
    } catch (const std::bad_alloc&) {
        file = TraceFile();
        return std::string("the trace is too large to hold in memory");
    }
}
