// The CSV logs: comment lines, a header, then one row per point (and per sweep, in long form).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "StoredLog.h"

namespace {

// No row of ours comes near this; a longer line is not one.
constexpr size_t kLongestLine = 4096;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct Failure {
    std::string reason;
};

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t comma = line.find(',', start);
        fields.push_back(line.substr(start, comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

// A number as the writer writes it, fixed or with an exponent; NaN and infinities only where
// `finite` is false.
double Number(std::string_view field, bool finite, const char* what) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size() || field.empty() ||
        (finite && !std::isfinite(value))) {
        throw Failure{std::string(what) + " '" + std::string(field) + "' is not a number"};
    }
    return value;
}

class CsvReader {
public:
    CsvReader(const TimeWindow& window, const SweepReceiver& receive)
        : m_window(window), m_receive(receive) {}

    void Line(std::string_view line) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) return;
        if (line.front() == '#') return Comment(line);
        if (m_columns == 0) return Header(line);
        // A log continued later may repeat its header.
        if (line == m_header) return;
        const std::vector<std::string_view> fields = Fields(line);
        if (fields.size() != m_columns) {
            throw Failure{"a row of " + std::to_string(fields.size()) +
                          " fields where the header has " + std::to_string(m_columns)};
        }
        m_longForm ? LongRow(fields) : TraceRow(fields);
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
        const auto after = [&](std::string_view prefix) -> std::optional<std::string> {
            if (line.substr(0, prefix.size()) != prefix) return std::nullopt;
            return std::string(line.substr(prefix.size()));
        };
        if (auto command = after("# sweepdemo-cli ")) m_run.command = *command;
        if (auto settings = after("# settings: ")) m_run.settings = *settings;
        if (line.substr(0, 20) == "# instrument library") m_run.library = line.substr(2);
        if (auto points = after("# points: ")) {
            const double count = Number(*points, true, "the number of points");
            if (count < 1 || count > double(kMostStoredPoints) || count != std::floor(count)) {
                throw Failure{"a sweep of " + *points + " points cannot be drawn"};
            }
            m_points = static_cast<size_t>(count);
        }
    }

    void Header(std::string_view line) {
        m_header = line;
        const std::vector<std::string_view> fields = Fields(line);
        static const char* const kTraces[][2] = {{"frequency_hz", "level_dbm"},
                                                 {"frequency_hz", "level_db"},
                                                 {"time_s", "deviation_hz"},
                                                 {"time_s", "amplitude_pct"},
                                                 {"time_s", "i"}};
        for (const auto& trace : kTraces) {
            if (fields.size() < 2 || fields[0] != trace[0] || fields[1] != trace[1]) continue;
            const bool iq = fields[1] == "i";
            if (fields.size() != (iq ? 3u : 2u) || (iq && fields[2] != "q")) break;
            m_run.valueHeader = iq ? "i,q" : std::string(fields[1]);
            m_run.timeAxis = fields[0] == "time_s";
            m_columns = fields.size();
            return;
        }
        if (fields.size() >= 4 && fields.size() <= 6 && fields[0] == "timestamp_utc" &&
            fields[1] == "elapsed_s" && fields[2] == "frequency_hz" &&
            (fields[3] == "level_dbm" || fields[3] == "level_db")) {
            const std::string unit(fields[3].substr(5));
            for (size_t k = 4; k < fields.size(); ++k) {
                if (fields[k] != "max_hold" + unit && fields[k] != "min_hold" + unit) {
                    throw Failure{"not a sweepdemo-cli log: unknown column '" +
                                  std::string(fields[k]) + "'"};
                }
            }
            m_run.valueHeader = fields[3];
            m_columns = fields.size();
            m_longForm = true;
            return;
        }
        throw Failure{"not a sweepdemo-cli log: '" + std::string(line.substr(0, 80)) +
                      "' is no header of ours"};
    }

    void TraceRow(const std::vector<std::string_view>& fields) {
        if (m_values.size() == kMostStoredPoints) throw Failure{"too many points to draw"};
        const double x = Number(fields[0], true, m_run.timeAxis ? "the time" : "the frequency");
        if (m_values.empty()) m_firstX = x;
        m_lastX = x;
        m_values.push_back(Number(fields[1], false, "the value"));
        if (fields.size() == 3) m_second.push_back(Number(fields[2], false, "the value"));
    }

    void LongRow(const std::vector<std::string_view>& fields) {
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
    CsvReader reader(window, receive);
    std::vector<char> buffer(kLongestLine + 2);
    long line = 0;
    try {
        while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), file.get()) != nullptr) {
            ++line;
            const std::string_view text(buffer.data(), std::strlen(buffer.data()));
            if (text.size() > kLongestLine && text.back() != '\n') {
                throw Failure{"the line is too long for a log of ours"};
            }
            reader.Line(text.substr(0, text.size() - (text.back() == '\n' ? 1 : 0)));
        }
        if (std::ferror(file.get())) {
            error = "Cannot read " + path + ": " + std::strerror(errno != 0 ? errno : EIO);
            return false;
        }
        ++line;
        reader.End();
    } catch (const Failure& failure) {
        error = "Cannot read " + path + ": line " + std::to_string(line) + ": " + failure.reason;
        return false;
    }
    return true;
}
