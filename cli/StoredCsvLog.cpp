// The CSV logs: comment lines, a header, then one row per point (and per sweep, in long form).
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <streambuf>
#include <vector>

#include "StoredLog.h"
#include "TraceCsvSyntax.h"
#include "TraceKind.h"
#include "TraceKindTable.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Failure {
    std::string reason;
};

// The most fields a row of ours has: a log's times, frequency, level and both holds.
constexpr size_t kMostFields = 6;

// A number as the writer writes it, fixed or with an exponent; NaN and infinities only where
// `finite` is false.
double Number(std::string_view field, bool finite, const char* what) {
    const std::optional<double> value = ParseTraceNumber(field);
    if (!value || (finite && !std::isfinite(*value))) {
        throw Failure{std::string(what) + " '" + std::string(field) + "' is not a number"};
    }
    return *value;
}

// The bytes of a file for TraceCsvLines, with the system's reason when a read fails.
class FileBytes : public std::streambuf {
public:
    explicit FileBytes(std::FILE* file) : m_file(file) {}
    int ReadError() const { return m_error; }

private:
    int_type underflow() override {
        const size_t length = std::fread(m_bytes.data(), 1, m_bytes.size(), m_file);
        if (length == 0) {
            if (std::ferror(m_file)) m_error = errno != 0 ? errno : EIO;
            return traits_type::eof();
        }
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + length);
        return traits_type::to_int_type(m_bytes[0]);
    }

    std::FILE* m_file;
    std::vector<char> m_bytes = std::vector<char>(65536);
    int m_error = 0;
};

using Fields = std::span<const std::string_view>;

class CsvReader {
public:
    CsvReader(const TimeWindow& window, const SweepReceiver& receive)
        : m_window(window), m_receive(receive) {}

    void Line(std::string_view line) {
        if (line.empty()) return;
        if (line.front() == '#') return Comment(line);
        if (m_columns == 0) return Header(line);
        // A log continued later may repeat its header.
        if (line == m_header) return;
        std::string_view fields[kMostFields];
        const size_t count = SplitTraceFields(line, fields);
        if (count != m_columns) {
            throw Failure{"a row of " + std::to_string(count) + " fields where the header has " +
                          std::to_string(m_columns)};
        }
        const Fields row(fields, count);
        m_longForm ? LongRow(row) : TraceRow(row);
    }

    void End() {
        if (m_columns == 0) throw Failure{"not a sweepdemo-cli log: no header line"};
        if (m_longForm) {
            Finish();
        } else if (!m_values.empty()) {
            m_receive(m_run, {{}, 0.0, m_firstX, m_lastX, m_values, m_second});
        }
    }

private:
    void Comment(std::string_view line) {
        if (auto command = CommentText(line, TraceComment::Command)) m_run.command = *command;
        if (auto settings = CommentText(line, TraceComment::Settings)) m_run.settings = *settings;
        // Any other comment may come too, as in a continued log: the library's line is the one
        // that names an instrument library.
        if (auto library = CommentText(line, TraceComment::Library);
            library && library->starts_with("instrument library")) {
            m_run.library = *library;
        }
        if (auto points = CommentText(line, TraceComment::Points)) {
            const double count = Number(*points, true, "the number of points");
            if (count < 1 || count > double(kMostStoredPoints) || count != std::floor(count)) {
                throw Failure{"a sweep of " + std::string(*points) + " points cannot be drawn"};
            }
            m_points = static_cast<size_t>(count);
        }
    }

    void Header(std::string_view line) {
        m_header = line;
        // The CSV of one trace: its x column, then its values' ("i,q" for raw I/Q).
        const std::optional<TraceHeaderColumns> trace = SplitTraceHeader(line, false);
        if (const TraceKindRow* kind = trace ? TraceKindByHeader(trace->value) : nullptr;
            kind != nullptr && trace->x == kind->xHeader) {
            m_run.valueHeader = kind->valueHeader;
            m_run.timeAxis = kind->iqMode != nullptr;
            m_columns = kind->kind == TRACE_RAW_IQ ? 3 : 2;
            return;
        }
        // A log: its times, frequency and level, then up to two holds in any order.
        const std::optional<TraceHeaderColumns> log = SplitTraceHeader(line, true);
        const TraceKindRow* logged = log ? LoggedKindByHeader(log->value) : nullptr;
        std::string_view holds[kMostFields - 4];
        const size_t count = logged == nullptr || log->holds.empty()
                                 ? 0
                                 : SplitTraceFields(log->holds.substr(1), holds);
        if (logged != nullptr && count <= std::size(holds) && log->x == logged->xHeader) {
            for (const std::string_view hold : std::span(holds, count)) {
                if (hold != logged->maxHoldHeader && hold != logged->minHoldHeader) {
                    throw Failure{"not a sweepdemo-cli log: unknown column '" + std::string(hold) +
                                  "'"};
                }
            }
            m_run.valueHeader = logged->valueHeader;
            m_columns = 4 + count;
            m_longForm = true;
            return;
        }
        throw Failure{"not a sweepdemo-cli log: '" + std::string(line.substr(0, 80)) +
                      "' is no header of ours"};
    }

    void TraceRow(Fields fields) {
        if (m_values.size() == kMostStoredPoints) throw Failure{"too many points to draw"};
        const double x = Number(fields[0], true, m_run.timeAxis ? "the time" : "the frequency");
        if (m_values.empty()) m_firstX = x;
        m_lastX = x;
        m_values.push_back(Number(fields[1], false, "the value"));
        if (fields.size() == 3) m_second.push_back(Number(fields[2], false, "the value"));
    }

    void LongRow(Fields fields) {
        const double elapsed = Number(fields[1], true, "the elapsed time");
        const double x = Number(fields[2], true, "the frequency");
        const double level = Number(fields[3], false, "the level");
        const bool sameSweep =
            !m_values.empty() && fields[0] == m_timestamp && elapsed == m_elapsed;
        if (!m_values.empty() && (!sameSweep || m_values.size() == m_points)) Finish();
        if (m_values.empty()) {
            m_timestamp = fields[0];
            m_elapsed = elapsed;
            m_firstX = x;
        } else if (m_values.size() == kMostStoredPoints) {
            throw Failure{"too many points in one sweep to draw"};
        }
        m_lastX = x;
        m_values.push_back(level);
    }

    // Hands on the sweep read, which must be whole.
    void Finish() {
        if (m_values.empty()) return;
        if (m_points != 0 && m_values.size() != m_points) {
            throw Failure{"the sweep of " + m_timestamp + " has " +
                          std::to_string(m_values.size()) + " of its " + std::to_string(m_points) +
                          " points"};
        }
        if (m_window.Holds(m_timestamp, m_elapsed)) {
            m_receive(m_run, {m_timestamp, m_elapsed, m_firstX, m_lastX, m_values, {}});
        }
        m_values.clear();
    }

    const TimeWindow& m_window;
    const SweepReceiver& m_receive;
    StoredRun m_run;
    std::string m_header;
    size_t m_columns = 0;
    size_t m_points = 0;  // 0 where the log does not say
    bool m_longForm = false;
    std::string m_timestamp;
    double m_elapsed = 0.0;
    double m_firstX = 0.0;
    double m_lastX = 0.0;
    std::vector<double> m_values;
    std::vector<double> m_second;
};

}  // namespace

bool ReadCsvLog(const std::string& path, const TimeWindow& window, const SweepReceiver& receive,
                std::string& error) {
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "Cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    FileBytes bytes(file.get());
    TraceCsvLines lines(&bytes);
    CsvReader reader(window, receive);
    bool atEnd = false;  // what the end lacks is missing from the line after the last
    bool read = false;
    try {
        std::string line;
        while (lines.Next(line)) reader.Line(line);
        atEnd = true;
        if (bytes.ReadError() == 0) reader.End();
        read = true;
    } catch (const Failure& failure) {
        error = "Cannot read " + path + ": line " +
                std::to_string(lines.Number() + (atEnd ? 1 : 0)) + ": " + failure.reason;
    } catch (const TraceCsvRefusal& refusal) {
        error = "Cannot read " + path + ": " + refusal.reason;
    }
    // A failed read cuts the file short: the system's reason is the one to give.
    if (bytes.ReadError() != 0) {
        error = "Cannot read " + path + ": " + std::strerror(bytes.ReadError());
        return false;
    }
    return read;
}
