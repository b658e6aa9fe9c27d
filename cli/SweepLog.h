// A logged series as CSV in long form: the comment lines, then one row per point and sweep,
// timestamp_utc,elapsed_s,frequency_hz,level_dbm, with a column for each hold asked for. It keeps
// the holds, and nothing of the sweeps themselves.
#ifndef SWEEPDEMO_CLI_SWEEPLOG_H
#define SWEEPDEMO_CLI_SWEEPLOG_H

#include <chrono>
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
    // `sweeps` says how many were asked for.
    SweepLog(std::string sweeps, bool maxHold, bool minHold);

    // The comment lines and the header line, before the first trace's rows.
    std::string Start(const TraceColumns& columns, size_t points);
    // The rows of one more trace, valid until the next call.
    const std::string& Rows(const LoggedTrace& trace);
    int Count() const { return m_count; }
    const TraceColumns& Columns() const { return m_columns; }

private:
    std::string m_sweeps;
    bool m_maxHold;
    bool m_minHold;
    int m_count = 0;
    TraceColumns m_columns;
    std::vector<double> m_highest;
    std::vector<double> m_lowest;
    std::string m_rows;
};

// "2026-12-30T10:48:08.123Z".
std::string UtcTimestamp(std::chrono::system_clock::time_point time);

#endif
