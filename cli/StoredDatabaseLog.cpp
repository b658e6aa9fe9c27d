// The SQLite logs of --db: a run, and its sweeps with their levels as little-endian float32.
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "StoredLog.h"
#include "TraceKindTable.h"

namespace {

// The read loop copies the blob's bytes straight into a float, which gives the stored value only
// where the machine keeps its floats in the log's byte order. A build for a big-endian machine
// stops here rather than read wrong levels.
static_assert(std::endian::native == std::endian::little, "the levels are read as they lie");

// SQLite refuses to close a connection that still has unfinalized statements. The statements are
// locals of Read and ReadRun, so they are gone before the reader's m_db closes the database.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// The text is copied into a string because SQLite's pointer holds only until the next step or the
// finalizing of the statement. A NULL column becomes an empty string.
std::string Column(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Whether the row's elapsed time, start and stop are finite numbers; SQLite holds a NaN as NULL.
bool Numbers(sqlite3_stmt* row) {
    // These indices follow the column order of the SELECT in Read: elapsed_s, start_hz, stop_hz. A
    // change to that list must be matched here.
    for (const int column : {1, 2, 3}) {
        const int type = sqlite3_column_type(row, column);
        // sqlite3_column_double gives 0.0 for a NULL, which would pass for a real time or
        // frequency, so the type has to be tested as well as the value.
        if ((type != SQLITE_FLOAT && type != SQLITE_INTEGER) ||
            !std::isfinite(sqlite3_column_double(row, column))) {
            return false;
        }
    }
    return true;
}

// Holds one connection for one read. Fail and Damaged both write the reason into the caller's
// string and return false, so a method can return their result directly.
class DatabaseReader {
public:
    DatabaseReader(const std::string& path, std::string& error) : m_path(path), m_error(error) {}

    bool Read(const TimeWindow& window, const SweepReceiver& receive) {
        sqlite3* opened = nullptr;
        const int status = sqlite3_open_v2(m_path.c_str(), &opened, SQLITE_OPEN_READONLY, nullptr);
        // The handle is taken over before the status is looked at: SQLite usually gives one even
        // when opening fails, and it carries the message that Fail reads and still has to be
        // closed.
        m_db.reset(opened);
        if (status != SQLITE_OK) return Fail();
        // A writer that holds the database a moment is waited for, never for long.
        sqlite3_busy_timeout(m_db.get(), 2000);
        StoredRun run;
        sqlite3_int64 runId = 0;
        if (!ReadRun(run, runId)) return false;
        Statement sweeps = Prepare(
            "SELECT timestamp_utc, elapsed_s, start_hz, stop_hz, points, levels FROM sweep "
            "WHERE run_id = ? ORDER BY id");
        if (!sweeps) return false;
        sqlite3_bind_int64(sweeps.get(), 1, runId);
        // One buffer serves all the sweeps, and each sweep handed on only views it. A receiver
        // must copy the levels it wants to keep beyond its call.
        std::vector<double> levels;
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(sweeps.get())) == SQLITE_ROW) {
            sqlite3_stmt* row = sweeps.get();
            const std::string timestamp = Column(row, 0);
            const double elapsed = sqlite3_column_double(row, 1);
            // This comes before the window test, so a sweep without proper numbers ends the read
            // even if its time lies outside the window. The levels are checked only for sweeps
            // inside it.
            if (!Numbers(row)) {
                return Damaged("the sweep of " + timestamp +
                               " has no number for its time or its frequencies");
            }
            if (!window.Holds(timestamp, elapsed)) continue;
            const sqlite3_int64 points = sqlite3_column_int64(row, 4);
            const void* blob = sqlite3_column_blob(row, 5);
            const int bytes = sqlite3_column_bytes(row, 5);
            // The range is tested first, so the cast sees no negative number and points * 4 cannot
            // overflow. A sweep of 1001 points must have exactly 4004 bytes of levels.
            if (points < 1 || static_cast<size_t>(points) > kMostStoredPoints ||
                sqlite3_column_type(row, 5) != SQLITE_BLOB ||
                static_cast<sqlite3_int64>(bytes) != points * 4) {
                return Damaged("the sweep of " + timestamp + " holds " + std::to_string(bytes) +
                               " bytes of levels for " + std::to_string(points) + " points");
            }
            levels.resize(static_cast<size_t>(points));
            for (size_t k = 0; k < levels.size(); ++k) {
                float level = 0.0f;
                // A blob's address need not be aligned for a float, so the bytes are copied rather
                // than read through a float pointer.
                std::memcpy(&level, static_cast<const char*>(blob) + 4 * k, sizeof level);
                levels[k] = level;
            }
            receive(run, {timestamp,
                          elapsed,
                          sqlite3_column_double(row, 2),
                          sqlite3_column_double(row, 3),
                          levels,
                          {}});
        }
        // A run without sweeps, or with none in the window, is still a success with no call of the
        // receiver. Any other end of the loop is a failure, though earlier sweeps have been handed
        // on by then.
        return step == SQLITE_DONE || Fail();
    }

private:
    // The last run of the database: the one a new log or --append writes.
    bool ReadRun(StoredRun& run, sqlite3_int64& runId) {
        Statement statement = Prepare(
            "SELECT id, command, settings, library, value_header FROM run ORDER BY id DESC "
            "LIMIT 1");
        if (!statement) return false;
        const int step = sqlite3_step(statement.get());
        if (step == SQLITE_DONE) return Damaged("it holds no run");
        if (step != SQLITE_ROW) return Fail();
        runId = sqlite3_column_int64(statement.get(), 0);
        run.command = Column(statement.get(), 1);
        run.settings = Column(statement.get(), 2);
        run.library = Column(statement.get(), 3);
        run.valueHeader = Column(statement.get(), 4);
        // The value header is checked before any sweep is read, so a receiver is not called for a
        // run whose levels are of an unknown kind.
        if (LoggedKindByHeader(run.valueHeader) == nullptr) {
            return Damaged("its levels are '" + run.valueHeader + "', not " + LoggedValueHeaders());
        }
        return true;
    }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        // Preparing checks the table and column names against the database, so a database with
        // other tables is turned away here. The reason is already set when the callers see a null
        // statement.
        if (sqlite3_prepare_v2(m_db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
            Damaged(std::string("not a sweepdemo-cli log (") + sqlite3_errmsg(m_db.get()) + ")");
            return nullptr;
        }
        return Statement(statement);
    }

    // m_db is null only when SQLite could not even make a handle, which leaves no message to ask
    // for.
    bool Fail() { return Damaged(m_db ? sqlite3_errmsg(m_db.get()) : "cannot open the database"); }
    bool Damaged(const std::string& reason) {
        m_error = "Cannot read " + m_path + ": " + reason;
        return false;
    }

    std::string m_path;
    std::string& m_error;
    std::unique_ptr<sqlite3, DatabaseCloser> m_db;
};

}  // namespace

bool ReadDatabaseLog(const std::string& path, const TimeWindow& window,
                     const SweepReceiver& receive, std::string& error) {
    DatabaseReader reader(path, error);
    return reader.Read(window, receive);
}
