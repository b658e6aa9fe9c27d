/*
 * Keeps a series in SQLite along one of two paths that Open settles and Start carries out.
 * Appending to a file that exists opens it at once and continues its last run or adds one to an
 * empty database; otherwise m_db stays null, and Start builds a new database beside the target and
 * renames it into place. Both paths leave an open connection, the run's id and the frequency axis
 * in the members, and each later Add relies on them, so Start must succeed first.
 */
#include "SqliteLog.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "OutputPaths.h"
#include "TerminationSignals.h"
#include "WholeFile.h"

namespace {

// Every statement has IF NOT EXISTS, so the schema can be run again on a database that already has
// its tables.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS run (
  id INTEGER PRIMARY KEY,
  command TEXT NOT NULL,
  settings TEXT NOT NULL,
  library TEXT NOT NULL,
  started_utc TEXT NOT NULL,
  value_header TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS sweep (
  id INTEGER PRIMARY KEY,
  run_id INTEGER NOT NULL REFERENCES run(id),
  timestamp_utc TEXT NOT NULL,
  elapsed_s REAL NOT NULL,
  start_hz REAL NOT NULL,
  stop_hz REAL NOT NULL,
  points INTEGER NOT NULL,
  levels BLOB NOT NULL
);
CREATE INDEX IF NOT EXISTS sweep_by_run_and_time ON sweep (run_id, timestamp_utc);
)sql";

constexpr int kBusyWaitMs = 10000;

// The levels as little-endian float32, whatever the byte order of this machine.
std::vector<unsigned char> Float32Blob(const std::vector<double>& levels) {
    // Each level takes four bytes, lowest first: 1.0 has the bits 0x3F800000 and is stored as 00
    // 00 80 3F. Shifting the bits, rather than copying memory, makes the order independent of the
    // machine.
    std::vector<unsigned char> bytes(levels.size() * 4);
    for (size_t k = 0; k < levels.size(); ++k) {
        const auto bits = std::bit_cast<uint32_t>(static_cast<float>(levels[k]));
        for (size_t b = 0; b < 4; ++b)
            bytes[k * 4 + b] = static_cast<unsigned char>(bits >> (8 * b));
    }
    return bytes;
}

// A statement that is finalized when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        // A failed prepare leaves the pointer null. Callers test Get() for that, and finalizing
        // null does nothing.
        sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* Get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

}  // namespace

SqliteLog::~SqliteLog() {
    CloseDatabase();
}

void SqliteLog::CloseDatabase() {
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one. Clearing both pointers lets Add prepare anew on the next connection and makes a second
    // call harmless.
    sqlite3_finalize(m_insert);
    m_insert = nullptr;
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool SqliteLog::Fail(std::string& error) const {
    // The message is that of the connection's latest failed call, so this must run before the
    // connection is closed or used again. SQLite leaves the handle null only when it could not
    // allocate it.
    error = "Cannot write " + m_path + ": " +
            (m_db != nullptr ? sqlite3_errmsg(m_db) : "out of memory");
    return false;
}

bool SqliteLog::Execute(const char* sql, std::string& error) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail(error);
}

bool SqliteLog::OpenDatabase(const std::string& path, std::string& error) {
    // SQLite usually hands back a handle even when opening fails; it stays in m_db for the message
    // and is released by CloseDatabase.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        return Fail(error);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // A reader that writes too (the sqlite3 shell, a script) may hold the lock for a moment:
    // the log waits for it rather than end the run.
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    return true;
}

bool SqliteLog::Open(const std::string& path, bool append, std::string& error) {
    m_path = path;
    int pipe = -1;
    if (const int reason = WritableReason(path, pipe)) {
        error = "Cannot write " + path + ": " + std::strerror(reason);
        return false;
    }
    struct stat found {};
    const bool exists = stat(path.c_str(), &found) == 0;
    if (pipe >= 0 || (exists && !S_ISREG(found.st_mode))) {
        if (pipe >= 0) close(pipe);
        error = "Cannot write " + path + ": a database must be a regular file";
        return false;
    }
    // Leaving m_db null tells Start to create or replace the database, so until then an old file
    // keeps its contents.
    if (!append || !exists) return true;
    return OpenDatabase(path, error) && Execute("PRAGMA journal_mode=WAL", error) &&
           Execute(kSchema, error);
}

int64_t SqliteLog::RunToContinue(const TraceColumns& columns, std::string& error) {
    // Only the newest run is compared. If run 1 matches but run 2 does not, the answer is -1, not
    // 1.
    const Statement runs(m_db,
                         "SELECT id, command = ?1 AND settings = ?2 AND value_header = ?3 "
                         "FROM run ORDER BY id DESC LIMIT 1");
    sqlite3_stmt* query = runs.Get();
    if (query == nullptr) {
        Fail(error);
        // -2 sets a failed query, with its reason in `error`, apart from -1, a mismatch that the
        // caller reports as a refusal.
        return -2;
    }
    sqlite3_bind_text(query, 1, columns.command.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query, 2, columns.settings.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(query, 3, columns.valueHeader.c_str(), -1, SQLITE_TRANSIENT);
    const int step = sqlite3_step(query);
    if (step == SQLITE_DONE) return 0;
    if (step != SQLITE_ROW) {
        Fail(error);
        return -2;
    }
    // Column 1 is the result of the three comparisons joined by AND: 1 when all are equal,
    // otherwise 0.
    return sqlite3_column_int(query, 1) != 0 ? sqlite3_column_int64(query, 0) : -1;
}

bool SqliteLog::NewRun(const TraceColumns& columns, std::chrono::system_clock::time_point started,
                       std::string& error) {
    const Statement insert(m_db,
                           "INSERT INTO run (command, settings, library, started_utc, "
                           "value_header) VALUES (?1, ?2, ?3, ?4, ?5)");
    sqlite3_stmt* run = insert.Get();
    if (run == nullptr) return Fail(error);
    // Held in a variable because the loop below takes its address.
    const std::string when = UtcTimestamp(started);
    for (const auto& [index, text] :
         {std::pair{1, &columns.command}, std::pair{2, &columns.settings},
          std::pair{3, &columns.library}, std::pair{4, &when},
          std::pair{5, &columns.valueHeader}}) {
        sqlite3_bind_text(run, index, text->c_str(), -1, SQLITE_TRANSIENT);
    }
    if (sqlite3_step(run) != SQLITE_DONE) return Fail(error);
    // The id column is an INTEGER PRIMARY KEY and so the rowid itself; later sweeps refer to the
    // run by it.
    m_runId = sqlite3_last_insert_rowid(m_db);
    return true;
}

bool SqliteLog::Add(const LoggedTrace& trace, std::string& error) {
    // Prepared on the first call for a connection and reused after that. Replace closes its
    // connection, so the next Add prepares the statement again on the reopened one.
    if (m_insert == nullptr &&
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO sweep (run_id, timestamp_utc, elapsed_s, start_hz, "
                           "stop_hz, points, levels) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                           -1, &m_insert, nullptr) != SQLITE_OK) {
        return Fail(error);
    }
    const auto points = static_cast<int32_t>(trace.levels.size());
    const std::vector<unsigned char> levels = Float32Blob(trace.levels);
    // A statement that has been stepped takes no new bindings until it is reset.
    sqlite3_reset(m_insert);
    sqlite3_bind_int64(m_insert, 1, m_runId);
    sqlite3_bind_text(m_insert, 2, UtcTimestamp(trace.start).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(m_insert, 3, trace.elapsedSeconds);
    sqlite3_bind_double(m_insert, 4, m_axis.At(0));
    // The last point's index is one less than the count: 5 points end at At(4). An empty trace
    // uses At(0) for both ends instead of index -1.
    sqlite3_bind_double(m_insert, 5, m_axis.At(points > 0 ? points - 1 : 0));
    sqlite3_bind_int(m_insert, 6, points);
    // SQLITE_STATIC spares a copy of the blob: `levels` lives past the step below, and the next
    // call binds its own before stepping again.
    sqlite3_bind_blob64(m_insert, 7, levels.data(), levels.size(), SQLITE_STATIC);
    // One statement outside a transaction of its own is one: the sweep is stored whole or not.
    return sqlite3_step(m_insert) == SQLITE_DONE || Fail(error);
}

bool SqliteLog::Start(const TraceColumns& columns, std::chrono::system_clock::time_point started,
                      const LoggedTrace& first, std::string& error, bool& refused) {
    refused = false;
    // Set before either path, since both reach Add, which takes the start and stop frequencies
    // from it.
    m_axis = columns.x;
    if (m_db == nullptr) return Replace(columns, started, first, error);
    const int64_t run = RunToContinue(columns, error);
    // Only the -2 of a failed query is below -1; the mismatch is handled next.
    if (run < -1) return false;
    if (run == -1) {
        refused = true;
        error = m_path + " holds a run of other settings than " + columns.command + " " +
                columns.settings + ": it cannot be appended to";
        return false;
    }
    m_runId = run;
    // With 0 the database holds no run yet, and NewRun puts the real id in m_runId before Add uses
    // it.
    if (run == 0 && !NewRun(columns, started, error)) return false;
    return Add(first, error);
}

// The new database is made whole beside the old under a temporary name, with its run and its
// first sweep, and then takes the old one's name. A signal meanwhile removes it. Its journal
// stays in memory: until it is renamed, the file is of no use to anyone if the run dies.
bool SqliteLog::Replace(const TraceColumns& columns, std::chrono::system_clock::time_point started,
                        const LoggedTrace& first, std::string& error) {
    ReplacementFile file;
    if (!CreateReplacementFile(m_path, file, error)) return false;
    // The chain stops at the first step that fails, so `error` keeps that step's reason.
    bool stored = OpenDatabase(file.temporary, error) &&
                  Execute("PRAGMA journal_mode=MEMORY", error) && Execute(kSchema, error) &&
                  NewRun(columns, started, error) && Add(first, error);
    // Closed before the rename, so that no connection stays open on the temporary name; this also
    // drops the insert statement.
    CloseDatabase();
    // The old database's write-ahead log belongs to it alone, and would be replayed into this one.
    for (const char* suffix : {"-wal", "-shm"}) {
        // If the new database could not be made, the old one stays in use and may still need the
        // commits in its log.
        if (stored) unlinkat(file.folder, (file.target + suffix).c_str(), 0);
    }
    if (stored && renameat(file.folder, file.name.c_str(), file.folder, file.target.c_str()) != 0) {
        error = "Cannot write " + m_path + ": " + std::strerror(errno);
        stored = false;
    }
    if (!stored) unlinkat(file.folder, file.name.c_str(), 0);
    // Comes after the rename or the removal, when the temporary name no longer stands for a file
    // to clean up.
    ReleaseTemporaryFile();
    close(file.folder);
    // Reopened under its final name for the sweeps to come. m_runId still holds, as it is the same
    // file. WAL mode waits until now because SQLite names the log after the path it opened.
    return stored && OpenDatabase(m_path, error) && Execute(kSchema, error) &&
           Execute("PRAGMA journal_mode=WAL", error);
}
