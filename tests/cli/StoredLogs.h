// Stored logs made by the tests, as sweepdemo-cli stores them: the long CSV of a series and the
// SQLite database of --db, in the database's own schema, from the same sweeps.
#ifndef SWEEPDEMO_TESTS_CLI_STOREDLOGS_H
#define SWEEPDEMO_TESTS_CLI_STOREDLOGS_H

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

namespace stored {

struct Sweep {
    std::string timestamp;
    double elapsed;
    double startHz;
    double stopHz;
    std::vector<float> levels;  // float32, as the database holds them
};

struct Run {
    std::string command = "fast";
    std::string settings = "center-mhz=350 span-mhz=100 fft=64";
    std::string library = "instrument library /opt/rv80/lib/libxemba.so.1";
    std::string valueHeader = "level_dbm";
    std::vector<Sweep> sweeps;
};

inline std::string Number(double value, bool fixed) {
    char text[64];
    if (fixed) {
        std::snprintf(text, sizeof text, "%.4f", value);
        return text;
    }
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Point k of a sweep, evenly spaced from its start to its stop.
inline double PointHz(const Sweep& sweep, size_t k) {
    const size_t points = sweep.levels.size();
    return points < 2 ? sweep.startHz
                      : sweep.startHz + (sweep.stopHz - sweep.startHz) * static_cast<double>(k) /
                                            static_cast<double>(points - 1);
}

// The long CSV: frequencies in the shortest round-trip form (which may take an exponent), or in
// fixed notation.
inline std::string LongCsv(const Run& run, bool fixedFrequencies) {
    std::string text = "# sweepdemo-cli " + run.command + "\n# " + run.library +
                       "\n# settings: " + run.settings +
                       "\n# result: XEMBA_GetFastSweep returned 0\n";
    if (!run.sweeps.empty()) {
        text += "# points: " + std::to_string(run.sweeps.front().levels.size()) + "\n";
    }
    text += "# sweeps: " + std::to_string(run.sweeps.size()) + "\n";
    text += "timestamp_utc,elapsed_s,frequency_hz," + run.valueHeader + "\n";
    for (const Sweep& sweep : run.sweeps) {
        for (size_t k = 0; k < sweep.levels.size(); ++k) {
            text += sweep.timestamp + "," + Number(sweep.elapsed, true) + "," +
                    Number(PointHz(sweep, k), fixedFrequencies) + "," +
                    Number(sweep.levels[k], false) + "\n";
        }
    }
    return text;
}

inline void Execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
}

constexpr const char* kSchema = R"sql(
CREATE TABLE run (id INTEGER PRIMARY KEY, command TEXT NOT NULL, settings TEXT NOT NULL,
  library TEXT NOT NULL, started_utc TEXT NOT NULL, value_header TEXT NOT NULL);
CREATE TABLE sweep (id INTEGER PRIMARY KEY, run_id INTEGER NOT NULL REFERENCES run(id),
  timestamp_utc TEXT NOT NULL, elapsed_s REAL NOT NULL, start_hz REAL NOT NULL,
  stop_hz REAL NOT NULL, points INTEGER NOT NULL, levels BLOB NOT NULL);
)sql";

// The database of the run; `blobBytes` other than -1 stores each blob cut to that many bytes.
inline void WriteDatabase(const std::string& path, const Run& run, int blobBytes = -1) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Execute(db, "PRAGMA journal_mode=WAL");
    Execute(db, kSchema);
    sqlite3_stmt* insertRun = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO run (command, settings, library, started_utc, "
                                 "value_header) VALUES (?, ?, ?, ?, ?)",
                                 -1, &insertRun, nullptr),
              SQLITE_OK);
    const std::string started = run.sweeps.empty() ? "" : run.sweeps.front().timestamp;
    int column = 1;
    for (const std::string* text :
         {&run.command, &run.settings, &run.library, &started, &run.valueHeader}) {
        sqlite3_bind_text(insertRun, column++, text->c_str(), -1, SQLITE_TRANSIENT);
    }
    ASSERT_EQ(sqlite3_step(insertRun), SQLITE_DONE);
    sqlite3_finalize(insertRun);
    const sqlite3_int64 runId = sqlite3_last_insert_rowid(db);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "INSERT INTO sweep (run_id, timestamp_utc, elapsed_s, start_hz, "
                                 "stop_hz, points, levels) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                 -1, &insert, nullptr),
              SQLITE_OK);
    for (const Sweep& sweep : run.sweeps) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, runId);
        sqlite3_bind_text(insert, 2, sweep.timestamp.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, sweep.elapsed);
        sqlite3_bind_double(insert, 4, sweep.startHz);
        sqlite3_bind_double(insert, 5, sweep.stopHz);
        sqlite3_bind_int64(insert, 6, static_cast<sqlite3_int64>(sweep.levels.size()));
        const int bytes = blobBytes >= 0 ? blobBytes : static_cast<int>(sweep.levels.size() * 4);
        sqlite3_bind_blob(insert, 7, sweep.levels.data(), bytes, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// A band of `sweeps` sweeps of `points` points, one a second from 10:48:08: a floor near
// -90 dBm that differs from sweep to sweep, and a carrier at point `points / 4` whose level
// rises by 1 dB a sweep, so the last sweep holds the highest.
inline Run Band(int sweeps, int points, const std::string& valueHeader = "level_dbm") {
    Run run;
    run.valueHeader = valueHeader;
    for (int s = 0; s < sweeps; ++s) {
        Sweep sweep;
        char timestamp[40];
        std::snprintf(timestamp, sizeof timestamp, "2027-01-03T10:%02d:%02d.125Z",
                      48 + (8 + s) / 60, (8 + s) % 60);
        sweep.timestamp = timestamp;
        sweep.elapsed = s;
        sweep.startHz = 300e6;
        sweep.stopHz = 400e6;
        for (int k = 0; k < points; ++k) {
            sweep.levels.push_back(-90.0f + static_cast<float>((k * 7 + s * 3) % 11) * 0.5f);
        }
        sweep.levels[static_cast<size_t>(points / 4)] = -20.0f + static_cast<float>(s);
        run.sweeps.push_back(sweep);
    }
    return run;
}

}  // namespace stored

#endif
