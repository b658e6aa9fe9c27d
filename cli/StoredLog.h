// Reading a log that sweepdemo-cli stored: a CSV log of a series (or the CSV of one trace), or a
// SQLite database of --db. The sweeps are handed on one at a time, so that memory holds one sweep
// whatever the length of the log. A file that is not one of ours, or is damaged, is refused with
// the reason, naming the file and, for CSV, the line.
#ifndef SWEEPDEMO_CLI_STOREDLOG_H
#define SWEEPDEMO_CLI_STOREDLOG_H

#include <functional>
#include <optional>
#include <span>
#include <string>

// One end of a time window: the seconds elapsed since the run started, or a UTC time written as
// the log writes them, whole or cut short ("2027-01-03T10:48"), which then stands for all the
// times it begins.
struct TimeBound {
    std::optional<double> elapsedSeconds;
    std::string utc;
};

// The bound a command-line text gives; nothing when it is neither form.
std::optional<TimeBound> ParseTimeBound(const std::string& text);

struct TimeWindow {
    std::optional<TimeBound> from;
    std::optional<TimeBound> to;
    bool Holds(const std::string& timestamp, double elapsedSeconds) const;
};

// What the log says of its run.
struct StoredRun {
    std::string command;      // "slow", "fast", "tg", "iq"
    std::string settings;     // as the settings comment line gives them
    std::string library;      // the instrument library line
    std::string valueHeader;  // "level_dbm", "level_db", "deviation_hz", "amplitude_pct", "i,q"
    bool timeAxis = false;    // x in seconds (I/Q) rather than Hz
};

// One sweep: its points evenly spaced from firstX to lastX.
struct StoredSweep {
    std::string timestamp;  // empty for the CSV of one trace
    double elapsedSeconds = 0.0;
    double firstX = 0.0;
    double lastX = 0.0;
    std::span<const double> values;
    std::span<const double> second;  // Q beside I for raw I/Q, else empty
};

using SweepReceiver = std::function<void(const StoredRun& run, const StoredSweep& sweep)>;

// Reads the log at `path`, handing on each sweep within `window` in order; false, with the
// reason in `error`, when the file cannot be read or is not a log of ours.
bool ReadStoredLog(const std::string& path, const TimeWindow& window, const SweepReceiver& receive,
                   std::string& error);

// The two stores, for ReadStoredLog.
bool ReadCsvLog(const std::string& path, const TimeWindow& window, const SweepReceiver& receive,
                std::string& error);
bool ReadDatabaseLog(const std::string& path, const TimeWindow& window,
                     const SweepReceiver& receive, std::string& error);

// The most points a stored sweep may have: more is taken for damage.
constexpr size_t kMostStoredPoints = size_t{1} << 24;

#endif
