// Stored logs read back sweep by sweep: the long CSV in either notation, the CSV of one trace,
// the database, a window of times, and files that are not ours or are damaged.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "NamedRow.h"
#include "PeakMemory.h"
#include "ScratchFolder.h"
#include "StoredLog.h"
#include "StoredLogs.h"

namespace {

using rows::PrintTo;

// What one read delivered, kept after the reader has returned. The vectors run in parallel: entry
// s of each belongs to the s-th sweep handed over. `run` is overwritten with each sweep, so it
// ends as the last one's and stays default when no sweep came.
struct Read {
    bool ok = false;
    std::string error;
    StoredRun run;
    std::vector<std::string> timestamps;
    std::vector<double> elapsed;
    std::vector<std::vector<double>> values;
    std::vector<std::vector<double>> second;
    std::vector<std::pair<double, double>> spans;
};

// Gathers a whole log through the reader's callback so that a test can compare it afterwards.
// Check `ok` before the vectors, as sweeps handed over ahead of a failure would still be in them.
// The default window has no bounds set by the caller.
Read ReadLog(const std::string& path, const TimeWindow& window = {}) {
    Read read;
    read.ok = ReadStoredLog(
        path, window,
        [&](const StoredRun& run, const StoredSweep& sweep) {
            read.run = run;
            read.timestamps.push_back(sweep.timestamp);
            read.elapsed.push_back(sweep.elapsedSeconds);
            // The levels are copied element by element into vectors of this struct's own, so
            // nothing here refers to the sweep once the callback returns.
            read.values.emplace_back(sweep.values.begin(), sweep.values.end());
            read.second.emplace_back(sweep.second.begin(), sweep.second.end());
            read.spans.emplace_back(sweep.firstX, sweep.lastX);
        },
        read.error);
    return read;
}

class StoredLog : public ScratchFolderTest {
protected:
    StoredLog() : ScratchFolderTest("stored-log") {}
    std::string Write(const char* name, const std::string& text) const {
        const std::string path = (m_dir / name).string();
        // Binary mode puts the bytes on disk as given, which the rows with "\r\n" and control
        // bytes rely on. The stream is a temporary that closes at the end of this statement, so
        // the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

// Compares with exact equality, which holds because the band's numbers survive both stores: whole
// seconds, levels in steps of 0.5, and end frequencies of 300e6 and 400e6. Other data might need a
// tolerance, since the CSV gives elapsed time four decimals. A failed ASSERT leaves this helper
// but not the test that called it.
void ExpectSweeps(const Read& read, const stored::Run& run) {
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.values.size(), run.sweeps.size());
    for (size_t s = 0; s < run.sweeps.size(); ++s) {
        const stored::Sweep& sweep = run.sweeps[s];
        EXPECT_EQ(read.timestamps[s], sweep.timestamp);
        EXPECT_EQ(read.elapsed[s], sweep.elapsed);
        // Just the first and last frequency are compared; a wrong one in between would not show
        // here.
        EXPECT_EQ(read.spans[s], std::make_pair(sweep.startHz, sweep.stopHz));
        // The float levels are widened to double, which is exact, to match the type the reads are
        // collected in.
        EXPECT_EQ(read.values[s], std::vector<double>(sweep.levels.begin(), sweep.levels.end()));
    }
    EXPECT_EQ(read.run.command, run.command);
    EXPECT_EQ(read.run.settings, run.settings);
    EXPECT_EQ(read.run.library, run.library);
    EXPECT_EQ(read.run.valueHeader, run.valueHeader);
    EXPECT_FALSE(read.run.timeAxis);
}

TEST_F(StoredLog, ALongCsvInEitherNotationAndTheDatabaseGiveTheSameSweeps) {
    // 33 points over 100 MHz lie 3.125 MHz apart, a whole number of Hz. In the shortest form the
    // first frequency is written "3e+08" and the second "303125000", so exponent.csv mixes both
    // spellings; fixed.csv has "300000000.0000". The header level_db differs from the default, so
    // a reader that assumed level_dbm would fail.
    const stored::Run run = stored::Band(5, 33, "level_db");
    ExpectSweeps(ReadLog(Write("exponent.csv", stored::LongCsv(run, false))), run);
    ExpectSweeps(ReadLog(Write("fixed.csv", stored::LongCsv(run, true))), run);
    stored::WriteDatabase((m_dir / "log.db").string(), run);
    ExpectSweeps(ReadLog((m_dir / "log.db").string()), run);
}

// A log continued later may repeat its comment lines and header between sweeps.
TEST_F(StoredLog, TheHoldColumnsNonFiniteLevelsAndARepeatedHeaderAreRead) {
    // Two sweeps of two points, with the comment and header repeated between them. The second row
    // spells 315000000 as 3.15e+08 and must give the same frequency. The last row's min_hold
    // differs from its level, so taking that column for the levels would give -inf instead of
    // -3.5.
    const std::string text =
        "# sweepdemo-cli slow\n# points: 2\n"
        "timestamp_utc,elapsed_s,frequency_hz,level_dbm,max_hold_dbm,min_hold_dbm\n"
        "2027-01-03T10:48:08.123Z,0.000,314950000,nan,nan,nan\n"
        "2027-01-03T10:48:08.123Z,0.000,3.15e+08,-inf,-inf,-inf\n"
        "# continued\n"
        "timestamp_utc,elapsed_s,frequency_hz,level_dbm,max_hold_dbm,min_hold_dbm\n"
        "2027-01-03T10:48:09.123Z,1.000,314950000,inf,inf,inf\n"
        "2027-01-03T10:48:09.123Z,1.000,315000000,-3.5,-3.5,-inf\n";
    const Read read = ReadLog(Write("holds.csv", text));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.values.size(), 2u);
    // NaN compares unequal to itself, so this sweep is checked value by value and not as a whole
    // vector like the next.
    EXPECT_TRUE(std::isnan(read.values[0][0]));
    EXPECT_EQ(read.values[0][1], -INFINITY);
    EXPECT_EQ(read.values[1], (std::vector<double>{INFINITY, -3.5}));
    EXPECT_EQ(read.spans[0], std::make_pair(314950000.0, 315000000.0));
}

// A CSV of a single trace and what it must read as. `second` holds the q column of an "i,q" trace
// and is empty where the header has one value column.
struct TraceRow {
    const char* name;
    const char* text;
    const char* valueHeader;
    bool timeAxis;
    std::vector<double> values;
    std::vector<double> second;
};

// The fixture already brings in gtest's Test class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class OneTrace : public StoredLog, public ::testing::WithParamInterface<TraceRow> {};

TEST_P(OneTrace, IsOneSweepWithoutATime) {
    const Read read = ReadLog(Write("trace.csv", GetParam().text));
    ASSERT_TRUE(read.ok) << read.error;
    ASSERT_EQ(read.values.size(), 1u);
    EXPECT_EQ(read.run.valueHeader, GetParam().valueHeader);
    EXPECT_EQ(read.run.timeAxis, GetParam().timeAxis);
    EXPECT_EQ(read.timestamps[0], "");
    EXPECT_EQ(read.values[0], GetParam().values);
    EXPECT_EQ(read.second[0], GetParam().second);
    // Each trace below runs from 1.5 to 2.5, whether in Hz or seconds, so the span is fixed here
    // and not part of the row. A new row must keep to those ends.
    EXPECT_EQ(read.spans[0].first, 1.5);
    EXPECT_EQ(read.spans[0].second, 2.5);
}

// The generator row ends its lines in "\r\n": its header must match, and its numbers parse,
// without the "\r". The raw row has a third point at 2 to show that both columns keep their order.
// The lambda's result becomes part of the test's name, so names may hold letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    StoredLog, OneTrace,
    ::testing::Values(TraceRow{"spectrum",
                               "# sweepdemo-cli slow\nfrequency_hz,level_dbm\n1.5,-3\n2.5,-4\n",
                               "level_dbm",
                               false,
                               {-3, -4},
                               {}},
                      TraceRow{"generator",
                               "frequency_hz,level_db\r\n1.5,-3\r\n2.5,-4\r\n",
                               "level_db",
                               false,
                               {-3, -4},
                               {}},
                      TraceRow{"fm",
                               "time_s,deviation_hz\n1.5,300\n2.5,-200\n",
                               "deviation_hz",
                               true,
                               {300, -200},
                               {}},
                      TraceRow{"raw",
                               "time_s,i,q\n1.5,7,8\n2,9,10\n2.5,11,12\n",
                               "i,q",
                               true,
                               {7, 9, 11},
                               {8, 10, 12}}),
    [](const auto& p) { return std::string(p.param.name); });

struct RefusedRow {
    const char* name;
    const char* text;
    const char* reason;  // after "Cannot read <path>: "
};

class RefusedCsv : public StoredLog, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedCsv, IsRefusedNamingTheFileAndTheLine) {
    const std::string path = Write("log.csv", GetParam().text);
    int sweeps = 0;
    std::string error;
    EXPECT_FALSE(ReadStoredLog(
        path, {}, [&](const StoredRun&, const StoredSweep&) { ++sweeps; }, error));
    // The whole message is compared, so a change to the reader's wording or its line count needs
    // the same change in the rows below.
    EXPECT_EQ(error, "Cannot read " + path + ": " + GetParam().reason);
}

constexpr const char* kHeader =
    "# sweepdemo-cli fast\n# points: 2\ntimestamp_utc,elapsed_s,frequency_hz,level_dbm\n";

INSTANTIATE_TEST_SUITE_P(
    StoredLog, RefusedCsv,
    ::testing::Values(
        RefusedRow{"empty", "", "line 1: not a sweepdemo-cli log: no header line"},
        RefusedRow{"someone_elses", "a,b\n1,2\n",
                   "line 1: not a sweepdemo-cli log: 'a,b' is no header of ours"},
        RefusedRow{"a_picture", "\x89PNG\r\n\x1a\n",
                   "line 1: not a sweepdemo-cli log: '\x89PNG' is no header of ours"},
        RefusedRow{"unknown_column", "timestamp_utc,elapsed_s,frequency_hz,level_dbm,average\n",
                   "line 1: not a sweepdemo-cli log: unknown column 'average'"},
        RefusedRow{"short_row", "frequency_hz,level_dbm\n1,2\n3\n",
                   "line 3: a row of 1 fields where the header has 2"},
        RefusedRow{"bad_level", "frequency_hz,level_dbm\n1,2\n3,-4dB\n",
                   "line 3: the value '-4dB' is not a number"},
        RefusedRow{"nan_frequency", "frequency_hz,level_dbm\nnan,2\n",
                   "line 2: the frequency 'nan' is not a number"},
        // A level that is none is "nan" as the writer spells it, not as others may.
        RefusedRow{"nan_spelled_otherwise", "frequency_hz,level_dbm\n1,2\n3,NaN\n",
                   "line 3: the value 'NaN' is not a number"},
        RefusedRow{"last_line_cut_short", "frequency_hz,level_dbm\n1,2\n3,-4",
                   "line 3: the line is cut short"},
        RefusedRow{"control_bytes", "frequency_hz,level_dbm\n1,2\x01\n",
                   "line 2: this is not text"},
        RefusedRow{"huge_points", "# points: 99999999999\n",
                   "line 1: a sweep of 99999999999 points cannot be drawn"},
        RefusedRow{"sweep_cut_short",
                   "# points: 3\ntimestamp_utc,elapsed_s,frequency_hz,level_dbm\n"
                   "2027-01-03T10:48:08.123Z,0.000,1,2\n2027-01-03T10:48:08.123Z,0.000,2,2\n"
                   "2027-01-03T10:48:09.123Z,1.000,1,2\n",
                   "line 5: the sweep of 2027-01-03T10:48:08.123Z has 2 of its 3 points"},
        RefusedRow{"last_sweep_cut_short",
                   "# points: 2\ntimestamp_utc,elapsed_s,frequency_hz,level_dbm\n"
                   "2027-01-03T10:48:08.123Z,0.000,1,2\n",
                   "line 4: the sweep of 2027-01-03T10:48:08.123Z has 1 of its 2 points"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoredLog, ALineLongerThanAnyOfOursIsRefused) {
    // The line is all digits, with nothing in it that is not text, so its length is what must be
    // refused.
    const std::string path =
        Write("long.csv", std::string(kHeader) + std::string(100000, '1') + "\n");
    std::string error;
    EXPECT_FALSE(ReadStoredLog(
        path, {}, [](const StoredRun&, const StoredSweep&) {}, error));
    EXPECT_EQ(error, "Cannot read " + path + ": line 4: the line is too long");
}

TEST_F(StoredLog, AFolderOrAMissingFileIsRefusedWithTheSystemsReason) {
    // The two reasons are the system's texts for EISDIR and ENOENT; these errors concern the file
    // as a whole and carry no line number.
    std::string error;
    EXPECT_FALSE(ReadStoredLog(
        m_dir.string(), {}, [](const StoredRun&, const StoredSweep&) {}, error));
    EXPECT_EQ(error, "Cannot read " + m_dir.string() + ": Is a directory");
    const std::string missing = (m_dir / "missing.csv").string();
    EXPECT_FALSE(ReadStoredLog(
        missing, {}, [](const StoredRun&, const StoredSweep&) {}, error));
    EXPECT_EQ(error, "Cannot read " + missing + ": No such file or directory");
}

struct DatabaseRow {
    const char* name;
    const char* sql;     // run on a database of the band, or the file's text with `raw`
    const char* reason;  // the start of what follows "Cannot read <path>: "
};

class RefusedDatabase : public StoredLog, public ::testing::WithParamInterface<DatabaseRow> {};

TEST_P(RefusedDatabase, IsRefusedWithTheReason) {
    const std::string path = (m_dir / "log.db").string();
    // Three sweeps of 8 points, stamped 10:48:08.125Z to 10:48:10.125Z with ids 1 to 3, and 32
    // bytes of levels each. The SQL and the expected reasons in the rows depend on these numbers.
    stored::WriteDatabase(path, stored::Band(3, 8));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    stored::Execute(db, GetParam().sql);
    // WriteDatabase left the file in WAL mode; closing the last connection folds the log into the
    // database before it is read.
    sqlite3_close(db);
    const Read read = ReadLog(path);
    EXPECT_FALSE(read.ok);
    // `rfind` with position 0 tests for a prefix, so a row may give just the start of its reason.
    EXPECT_EQ(read.error.rfind("Cannot read " + path + ": " + GetParam().reason, 0), 0u)
        << read.error;
}

// An UPDATE without WHERE changes all three sweeps, and the first, of 10:48:08.125Z, is the one
// named. The text in text_levels is 32 characters long, exactly the size of 8 floats, so its type
// and not its length must give it away. 'soon' stays text in a REAL column, as SQLite cannot
// convert it, and 9e999 overflows to infinity.
INSTANTIATE_TEST_SUITE_P(
    StoredLog, RefusedDatabase,
    ::testing::Values(
        DatabaseRow{"no_run_table", "DROP TABLE run",
                    "not a sweepdemo-cli log (no such table: run)"},
        DatabaseRow{"no_run", "DELETE FROM run", "it holds no run"},
        DatabaseRow{"other_levels", "UPDATE run SET value_header = 'volts'",
                    "its levels are 'volts', not level_dbm or level_db"},
        DatabaseRow{"short_blob", "UPDATE sweep SET levels = x'0000' WHERE id = 2",
                    "the sweep of 2027-01-03T10:48:09.125Z holds 2 bytes of levels for 8 points"},
        DatabaseRow{"text_levels", "UPDATE sweep SET levels = 'abcdefghabcdefghabcdefghabcdefgh'",
                    "the sweep of 2027-01-03T10:48:08.125Z holds 32 bytes"},
        DatabaseRow{"negative_points", "UPDATE sweep SET points = -1", "the sweep of"},
        DatabaseRow{"text_time", "UPDATE sweep SET elapsed_s = 'soon' WHERE id = 3",
                    "the sweep of 2027-01-03T10:48:10.125Z has no number for its time"},
        DatabaseRow{"infinite_stop", "UPDATE sweep SET stop_hz = 9e999",
                    "the sweep of 2027-01-03T10:48:08.125Z has no number for its time or its "
                    "frequencies"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StoredLog, ADamagedDatabaseIsRefusedNotCrashedOn) {
    const std::string path = (m_dir / "log.db").string();
    // 200 sweeps of 1024 bytes of levels make a file of over 200 kB, so the noise written below
    // falls inside it and does not extend it.
    stored::WriteDatabase(path, stored::Band(200, 256));
    // Checkpointed into the file, whose pages past the first are then overwritten with noise.
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        stored::Execute(db, "PRAGMA journal_mode=DELETE");
        sqlite3_close(db);
    }
    // Opening with both `in` and `out` keeps the existing content; `out` alone would empty the
    // file.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // With SQLite's default page size of 4096 bytes this skips the first page, which holds the
    // file header and the schema. The file still passes for a database, and the damage is met
    // while reading its tables.
    file.seekp(4096);
    // The noise is the same on every run, starting 11, 48, 85, so a failure can be repeated.
    for (int k = 0; k < 20000; ++k) file.put(static_cast<char>(k * 37 + 11));
    file.close();
    const Read read = ReadLog(path);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error.rfind("Cannot read " + path + ": ", 0), 0u) << read.error;
}

// An empty `from` or `to` leaves that side open. `elapsed` lists the sweeps expected, which in
// this band equals their indices.
struct WindowRow {
    const char* name;
    const char* from;
    const char* to;
    std::vector<double> elapsed;
};

class Windows : public StoredLog, public ::testing::WithParamInterface<WindowRow> {};

TEST_P(Windows, TakeTheSweepsBetweenTheirBoundsInEitherStore) {
    TimeWindow window;
    // An empty bound is not handed to ParseTimeBound, which refuses "".
    if (*GetParam().from != '\0') window.from = ParseTimeBound(GetParam().from);
    if (*GetParam().to != '\0') window.to = ParseTimeBound(GetParam().to);
    // A bound that failed to parse would leave its side open, and the reads below would then test
    // a different window.
    ASSERT_TRUE(*GetParam().from == '\0' || window.from);
    ASSERT_TRUE(*GetParam().to == '\0' || window.to);
    const stored::Run run = stored::Band(70, 4);  // 10:48:08 to 10:49:17, a second apart
    const std::string db = (m_dir / "log.db").string();
    stored::WriteDatabase(db, run);
    for (const std::string& path : {Write("log.csv", stored::LongCsv(run, true)), db}) {
        const Read read = ReadLog(path, window);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_EQ(read.elapsed, GetParam().elapsed) << path;
    }
}

// Both bounds are inclusive: "5" keeps the sweep at 5 s, and 10:48:10.125Z keeps sweep 2, taken at
// that instant. A UTC bound cut short covers all it leaves out, so an end of 10:48:12 still takes
// sweep 4 at 10:48:12.125Z. The minute 10:49 begins with sweep 52, as 8 + 52 = 60. A window with
// no sweeps in it is a successful read, not an error.
INSTANTIATE_TEST_SUITE_P(
    StoredLog, Windows,
    ::testing::Values(
        WindowRow{"seconds", "2.5", "5", {3, 4, 5}},
        WindowRow{"from_seconds", "67", "", {67, 68, 69}},
        WindowRow{"utc", "2027-01-03T10:48:10.125Z", "2027-01-03T10:48:12", {2, 3, 4}},
        WindowRow{"minute_cut_short",
                  "2027-01-03T10:49",
                  "",
                  {52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69}},
        WindowRow{"none_inside", "2027-01-04", "", {}}),
    [](const auto& p) { return std::string(p.param.name); });

// Holding the logs' levels would take 12 MB and 64 MB; the reader holds one sweep.
TEST_F(StoredLog, ALongLogIsReadInTheMemoryOfOneSweep) {
#if defined(__SANITIZE_ADDRESS__)
    // The skip returns from the test, as memory held in quarantine would count towards the peak
    // measured below.
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine";
#endif
    const std::string csv = (m_dir / "long.csv").string();
    {
        stored::Run run = stored::Band(1, 500);
        std::ofstream out(csv);
        // Copies everything ahead of the first timestamp, that is the comment lines and the
        // header, once.
        out << stored::LongCsv(run, true).substr(0, stored::LongCsv(run, true).find("2027"));
        for (int s = 0; s < 3000; ++s) {
            run.sweeps[0].elapsed = s;
            std::string text = stored::LongCsv(run, true);
            // Drops the comments and header from each further sweep; the + 1 steps over the
            // header's newline. The text ends in a newline, so the sweeps join up. They share one
            // timestamp and differ in elapsed time.
            out << text.substr(text.find("\n2027") + 1);
        }
    }
    const std::string db = (m_dir / "long.db").string();
    {
        stored::Run run = stored::Band(1, 4000);
        run.sweeps.assign(2000, run.sweeps[0]);
        stored::WriteDatabase(db, run);
    }
    for (const auto& [path, sweeps] : {std::pair{csv, 3000}, std::pair{db, 2000}}) {
        // The peak is reset before each store, so that neither building the logs nor reading the
        // CSV is counted against the read that follows.
        ResetPeakResident();
        const long before = PeakResidentKilobytes();
        int read = 0;
        std::string error;
        ASSERT_TRUE(ReadStoredLog(
            path, {}, [&](const StoredRun&, const StoredSweep&) { ++read; }, error))
            << error;
        EXPECT_EQ(read, sweeps);
        // 8 MB lies below the 12 MB of the CSV's levels (3000 sweeps of 500 doubles) and the 64 MB
        // of the database's (2000 of 4000), so holding either log whole would go over it.
        EXPECT_LT(PeakResidentKilobytes() - before, 8 * 1024) << path;
    }
}

// A UTC bound is kept as written, without filling in the seconds. The refused ones include "-1"
// and "nan", which a plain number parser would take, a date without leading zeros, a space in
// place of the T, and a character after the Z.
TEST(TimeBound, TakesSecondsOrAUtcTimeAndNothingElse) {
    EXPECT_EQ(ParseTimeBound("90")->elapsedSeconds, 90.0);
    EXPECT_EQ(ParseTimeBound("2027-01-03T10:48")->utc, "2027-01-03T10:48");
    for (const char* bad : {"", "-1", "nan", "yesterday", "2027-1-3", "2027-01-03 10:48",
                            "2027-01-03T10:48:08.123Z1", "10:48"}) {
        EXPECT_FALSE(ParseTimeBound(bad)) << bad;
    }
}

}  // namespace
