/*
 * Chooses the reader for a stored log by the file's first bytes, not by its name, and decides
 * which times fall within a window. ReadStoredLog passes its arguments on unchanged to the
 * database or the CSV reader. ParseTimeBound makes the ends of the window from text, and
 * TimeWindow::Holds tests a sweep's timestamp or elapsed time against them.
 */
#include "StoredLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "NumberText.h"

namespace {

// "2027-01-03T10:48:08.123Z": a digit where the pattern has 9, the other characters as they are.
constexpr std::string_view kUtcPattern = "9999-99-99T99:99:99.999Z";

bool UtcShape(const std::string& text) {
    if (text.size() < 4 || text.size() > kUtcPattern.size()) return false;
    for (size_t k = 0; k < text.size(); ++k) {
        const bool digit = text[k] >= '0' && text[k] <= '9';
        if (kUtcPattern[k] == '9' ? !digit : text[k] != kUtcPattern[k]) return false;
    }
    return true;
}

// Whether the file starts as every SQLite database does.
bool IsDatabase(const std::string& path) {
    constexpr char kMagic[] = "SQLite format 3";  // and its terminating zero
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Sixteen bytes: fifteen characters and the zero. A shorter file fails the length test below
    // and goes to the CSV reader.
    char start[sizeof kMagic] = {};
    const ssize_t length = read(fd, start, sizeof start);
    close(fd);
    return length == static_cast<ssize_t>(sizeof start) &&
           std::memcmp(start, kMagic, sizeof start) == 0;
}

}  // namespace

std::optional<TimeBound> ParseTimeBound(const std::string& text) {
    // Seconds are tried first, so a text such as "2027" that parses as a number means elapsed
    // seconds, not a year.
    if (const std::optional<double> seconds = ParseDouble(text); seconds && *seconds >= 0.0) {
        return TimeBound{seconds, {}};
    }
    if (UtcShape(text)) return TimeBound{std::nullopt, text};
    return std::nullopt;
}

bool TimeWindow::Holds(const std::string& timestamp, double elapsedSeconds) const {
    const auto compare = [&](const TimeBound& bound) {
        if (bound.elapsedSeconds) {
            return elapsedSeconds < *bound.elapsedSeconds   ? -1
                   : elapsedSeconds > *bound.elapsedSeconds ? 1
                                                            : 0;
        }
        // Only as many characters as the bound has are compared, so an end of "2027-01-03T10:48"
        // still holds "2027-01-03T10:48:59.999Z". The fixed-width form makes the order of the
        // texts the order of the times.
        return timestamp.compare(0, bound.utc.size(), bound.utc);
    };
    // Both ends are inclusive, and a missing end leaves that side open.
    return (!from || compare(*from) >= 0) && (!to || compare(*to) <= 0);
}

bool ReadStoredLog(const std::string& path, const TimeWindow& window, const SweepReceiver& receive,
                   std::string& error) {
    if (access(path.c_str(), R_OK) != 0) {
        error = "Cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    return IsDatabase(path) ? ReadDatabaseLog(path, window, receive, error)
                            : ReadCsvLog(path, window, receive, error);
}
