// Where a logged series goes as it is measured: the long-form CSV (a file, or standard output
// flushed sweep by sweep) and the SQLite database. Each completed trace is stored whole in every
// one of them before the next sweep starts; nothing else of the series stays in memory.
#ifndef SWEEPDEMO_CLI_SERIESLOGS_H
#define SWEEPDEMO_CLI_SERIESLOGS_H

#include <cstdio>
#include <optional>
#include <string>

#include "CliOptions.h"
#include "LogFile.h"
#include "SqliteLog.h"
#include "SweepLog.h"

class SeriesLogs {
public:
    // `csvPath` and `dbPath` as the run names them ("-" for standard output, `standardOutput`).
    SeriesLogs(const CliOptions& options, std::string csvPath, std::FILE* standardOutput,
               std::string sweepsAsked);

    // Checks and opens the logs before anything is measured; false, with the reason, when one of
    // them cannot be written.
    bool Open(std::string& error);
    // Stores the first trace with the columns of the series (Start), then each further one
    // (Add). The exit status: 0, or with the reason in `error` 1 when a log failed and 2 when an
    // existing log to append to is of other settings.
    int Start(const LoggedTrace& trace, const TraceColumns& columns, std::string& error);
    int Add(const LoggedTrace& trace, std::string& error);
    // Syncs the CSV file and closes it; false, with the reason, when it did not reach the disk.
    bool Finish(std::string& error);
    int Count() const { return m_csv.Count(); }
    const TraceColumns& Columns() const { return m_csv.Columns(); }

private:
    bool WriteCsv(std::string_view text, std::string& error);

    const CliOptions& m_options;
    std::string m_csvPath;
    std::FILE* m_standardOutput;
    SweepLog m_csv;
    std::optional<LogFile> m_file;
    std::optional<SqliteLog> m_db;
};

#endif
