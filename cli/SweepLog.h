// A logged series as CSV in long form: the comment lines, then one row per point and sweep,
// timestamp_utc,elapsed_s,frequency_hz,level_dbm, with a column for each hold asked for. It keeps
// what the waterfall needs too.
#ifndef SWEEPDEMO_CLI_SWEEPLOG_H
#define SWEEPDEMO_CLI_SWEEPLOG_H

#include <chrono>
#include <span>
#include <string>
#include <vector>

#include "TraceCsv.h"

// One trace of the series: when its first sweep started, and its levels.
struct LoggedTrace {
    std::chrono::system_clock::time_point start;
    double elapsedSeconds = 0.0;
    std::vector<double> levels;
};

class SweepLog {
public:
    // `sweeps` says how many were asked for; the traces are kept for a waterfall.
    SweepLog(const std::string& sweeps, bool maxHold, bool minHold, bool keepTraces);

    // The comment lines and the header, before the first trace is added.
    void Start(const TraceColumns& columns, size_t points);
    void Add(LoggedTrace trace);
    // The text added since the last call (all of it, the first time).
    std::string TakeNewText();
    int Count() const { return count_; }
    // Every trace added, when kept.
    const std::vector<LoggedTrace>& Traces() const { return traces_; }
    const TraceColumns& Columns() const { return columns_; }

private:
    std::string sweeps_;
    bool maxHold_;
    bool minHold_;
    bool keepTraces_;
    int count_ = 0;
    TraceColumns columns_;
    std::vector<double> highest_;
    std::vector<double> lowest_;
    std::vector<LoggedTrace> traces_;
    std::string text_;
};

// "2026-12-30T10:48:08.123Z".
std::string UtcTimestamp(std::chrono::system_clock::time_point time);

#endif
