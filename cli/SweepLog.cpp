/*
 * Turns the traces of a series into CSV text, which the caller has to write out. Start must come
 * before Rows, because it stores the columns that give each point its x value and sets the column
 * order that Rows follows. Rows brings the holds up to date before it writes a trace, so a row's
 * hold covers the sweeps up to and including its own.
 */
#include "SweepLog.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "TraceCsvSyntax.h"
#include "TraceKindTable.h"
#include "TraceMath.h"

SweepLog::SweepLog(std::string sweeps, bool maxHold, bool minHold)
    : m_sweeps(std::move(sweeps)), m_maxHold(maxHold), m_minHold(minHold) {}

std::string SweepLog::Start(const TraceColumns& columns, size_t points) {
    m_columns = columns;
    // The value header must be one the kind table knows, since the row found is used without a
    // test.
    const TraceKindRow& kind = *TraceKindByHeader(columns.valueHeader);
    std::string text = CommentLines(columns, static_cast<int>(points));
    text.append(CommentPrefix(TraceComment::Sweeps)).append(m_sweeps) += '\n';
    text.append(kLogTimeColumns).append(columns.xHeader + "," + columns.valueHeader);
    if (m_maxHold) text += std::string(",") + kind.maxHoldHeader;
    if (m_minHold) text += std::string(",") + kind.minHoldHeader;
    text += '\n';
    return text;
}

const std::string& SweepLog::Rows(const LoggedTrace& trace) {
    ++m_count;
    // Levels of -50 and then -60 at the same point show a max hold of -50 in both traces' rows.
    if (m_maxHold) HoldExtremes(m_highest, trace.levels, true);
    if (m_minHold) HoldExtremes(m_lowest, trace.levels, false);
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "%.3f", trace.elapsedSeconds);
    const std::string when = UtcTimestamp(trace.start) + "," + elapsed + ",";
    // The buffer is kept from one trace to the next, so a long series allocates no more.
    m_rows.clear();
    // Allows 64 characters a row for the numbers and commas after the time columns; a longer row
    // only makes the string grow.
    m_rows.reserve(trace.levels.size() * (when.size() + 64));
    for (size_t k = 0; k < trace.levels.size(); ++k) {
        m_rows += when;
        AppendFixed(m_rows, m_columns.x.At(static_cast<int32_t>(k)));
        m_rows += ',';
        AppendNumber(m_rows, trace.levels[k]);
        if (m_maxHold) {
            m_rows += ',';
            AppendNumber(m_rows, m_highest[k]);
        }
        if (m_minHold) {
            m_rows += ',';
            AppendNumber(m_rows, m_lowest[k]);
        }
        m_rows += '\n';
    }
    return m_rows;
}

std::string UtcTimestamp(std::chrono::system_clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    // 1500 ms splits into second 1 and ".500Z". The fields have fixed widths, which lets stored
    // timestamps be compared as text.
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ",
                  static_cast<int>(milliseconds % 1000));
    return text;
}
