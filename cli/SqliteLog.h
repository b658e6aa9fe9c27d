// A logged series in an SQLite database: a row of `run` for the run, and a row of `sweep` for each
// trace, its levels a blob of little-endian float32 values. Each sweep is one transaction in WAL
// mode, so that a crash or a kill loses at most the sweep under way.
#ifndef SWEEPDEMO_CLI_SQLITELOG_H
#define SWEEPDEMO_CLI_SQLITELOG_H

#include <chrono>
#include <cstdint>
#include <string>

#include "SweepLog.h"
#include "TraceCsv.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteLog {
public:
    SqliteLog() = default;
    ~SqliteLog();
    SqliteLog(const SqliteLog&) = delete;
    SqliteLog& operator=(const SqliteLog&) = delete;

    // Checks the path before anything is measured; with `append`, opens the database already
    // there. False, with the reason, when it cannot be used.
    bool Open(const std::string& path, bool append, std::string& error);
    // Stores the run's first trace: a new run, or with `append` the last run of the same command
    // and settings. A database replaced (without `append`) is replaced only once it holds this
    // trace. False, with the reason, on failure; a database of other settings is refused with
    // `refused` set.
    bool Start(const TraceColumns& columns, std::chrono::system_clock::time_point started,
               const LoggedTrace& first, std::string& error, bool& refused);
    // Stores one more trace of the run; false, with the reason, on failure.
    bool Add(const LoggedTrace& trace, std::string& error);

private:
    bool Fail(std::string& error) const;
    bool Execute(const char* sql, std::string& error);
    bool OpenDatabase(const std::string& path, std::string& error);
    void CloseDatabase();
    // The run of these columns to go on with: 0 for none, -1 when the runs are of others.
    int64_t RunToContinue(const TraceColumns& columns, std::string& error);
    bool NewRun(const TraceColumns& columns, std::chrono::system_clock::time_point started,
                std::string& error);
    bool Replace(const TraceColumns& columns, std::chrono::system_clock::time_point started,
                 const LoggedTrace& first, std::string& error);

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insert = nullptr;
    int64_t m_runId = 0;
    TraceAxis m_axis;
};

#endif
