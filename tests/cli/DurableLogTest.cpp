// A logged series as it survives what happens to a long run: each sweep on disk as it completes,
// whatever kills the program and whenever; a library that crashes; a disk that fills; outputs
// that cannot be written refused before anything is measured; a log continued with --append;
// and the database read back by Python equal to the CSV of the same series.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "CliRunFixture.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "TraceAxis.h"

namespace {

using rows::PrintTo;

// Rows a whole sweep must have. ExpectWholeSweeps and SplitAtLastWholeSweep count against this
// number, so logs checked by them must come from runs that keep Chatty's default point count.
constexpr int kPoints = 300;

// The entries of more are applied after the defaults, so a test can replace one of them: the pipe
// test passes CHATTY_XEMBA_POINTS again to get 5 points instead of 300.
EnvironmentChanges Chatty(const EnvironmentChanges& more = {}) {
    EnvironmentChanges environment = {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR},
                                      {"CHATTY_XEMBA_POINTS", std::to_string(kPoints)}};
    for (const auto& [name, value] : more) environment[name] = value;
    return environment;
}

// The sweeps of the last run stored in a database, read with SQLite's own reader.
struct StoredSweep {
    std::string timestamp;
    double elapsed;
    double startHz;
    double stopHz;
    std::vector<float> levels;
};

// The count of rows in the run table is kept beside the sweeps, so that a test can tell sweeps
// appended to an existing run from sweeps stored under a second one.
struct StoredLog {
    int runs = 0;
    std::vector<StoredSweep> sweeps;
};

// Gives nullopt, with a test failure already recorded, when the file cannot be opened or the sweep
// query cannot be prepared. A readable database without sweeps gives an empty log instead. The
// open flags leave out SQLITE_OPEN_CREATE, so a missing file is an error and is not created by the
// check itself.
std::optional<StoredLog> ReadDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    // Read as Python or the sqlite3 shell read it: a reader may need to recover a write-ahead log
    // that a killed writer left.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << path << ": " << sqlite3_errmsg(db);
        // SQLite normally hands back a handle even when the open fails. The message above is read
        // from it, and it must still be closed.
        sqlite3_close(db);
        return std::nullopt;
    }
    StoredLog log;
    sqlite3_stmt* runs = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM run", -1, &runs, nullptr);
    // A failed prepare leaves the statement null: the count then stays 0, and finalizing a null
    // statement does nothing.
    if (runs != nullptr && sqlite3_step(runs) == SQLITE_ROW) log.runs = sqlite3_column_int(runs, 0);
    sqlite3_finalize(runs);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT timestamp_utc, elapsed_s, start_hz, stop_hz, points, levels "
                       "FROM sweep ORDER BY id",
                       -1, &query, nullptr);
    while (query != nullptr && sqlite3_step(query) == SQLITE_ROW) {
        // The initializers follow the order of the SELECT list. The text is copied into the string
        // here because SQLite's pointer is valid only until the next step or the finalize.
        StoredSweep sweep{reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                          sqlite3_column_double(query, 1),
                          sqlite3_column_double(query, 2),
                          sqlite3_column_double(query, 3),
                          {}};
        const int points = sqlite3_column_int(query, 4);
        const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(query, 5));
        // Each level is a four-byte float, so a sweep of 300 points must have a blob of 1200
        // bytes.
        EXPECT_EQ(sqlite3_column_bytes(query, 5), points * 4);
        for (int k = 0; k < points; ++k) {
            uint32_t bits = 0;
            // The bytes are joined from the highest down, which reads little-endian data the same
            // way on a host of either byte order. The bytes 00 00 80 3F become 0x3F800000, which
            // is 1.0f.
            for (int b = 3; b >= 0; --b) bits = bits << 8 | bytes[k * 4 + b];
            sweep.levels.push_back(std::bit_cast<float>(bits));
        }
        log.sweeps.push_back(std::move(sweep));
    }
    const bool read = query != nullptr;
    // The message belongs to the connection, so it is taken before the statement is finalized and
    // the connection closed.
    if (!read) ADD_FAILURE() << path << ": " << sqlite3_errmsg(db);
    sqlite3_finalize(query);
    sqlite3_close(db);
    if (!read) return std::nullopt;
    return log;
}

// How many sweeps the library began, from its unbuffered record.
int SweepsBegun(const fs::path& record) {
    const std::string text = ReadWholeFile(record);
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Every sweep of a CSV log is whole: all its rows, each a whole line.
void ExpectWholeSweeps(const std::string& text, const LoggedCsv& csv) {
    // An empty log is accepted, since a run killed early may have written nothing. A test that
    // expects sweeps must therefore check their number as well.
    if (text.empty()) return;
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(csv.points, static_cast<size_t>(kPoints));
    for (const LoggedSweep& sweep : csv.sweeps) {
        EXPECT_EQ(sweep.rows.size(), static_cast<size_t>(kPoints)) << sweep.timestamp;
        // The two numbers of a row are its frequency and its level; the timestamp and the elapsed
        // time are kept in the sweep. The assertion ends only this function, not the test that
        // called it.
        for (const auto& row : sweep.rows) ASSERT_EQ(row.size(), 2u) << sweep.timestamp;
    }
}

// A CSV log as far as its last whole sweep, and what follows that: the part of the sweep under
// way that the system had copied when a kill came in the middle of its write.
std::pair<std::string, std::string> SplitAtLastWholeSweep(const std::string& text) {
    // The newline in the pattern means that the column line is looked for below a header. Without
    // a column line no row can be counted, and the whole text is returned as the cut part.
    const size_t columns = text.find("\ntimestamp_utc,");
    if (columns == std::string::npos) return {"", text};
    // When the column line has no end yet, find returns npos and the addition wraps round to 0.
    // The few header lines do not reach kPoints, so the split stays at 0 and everything counts as
    // cut.
    size_t whole = text.find('\n', columns + 1) + 1;
    size_t rows = 0;
    for (size_t at = whole; (at = text.find('\n', at)) != std::string::npos; ++at) {
        // The split moves only when a full sweep's rows have been counted. With 750 complete rows
        // it moves past row 300 and then row 600, and the last 150 rows go into the second string,
        // with any unfinished line after them.
        if (++rows % kPoints == 0) whole = at + 1;
    }
    return {text.substr(0, whole), text.substr(whole)};
}

// --- Outputs refused before anything is measured ---

struct RefusedRow {
    const char* name;
    std::vector<std::string> args;  // "@" stands for the test's folder
    const char* says;
    bool rootMayWrite = false;  // root writes there all the same: the row is skipped as root
};

class RefusedOutput : public CliRun, public ::testing::WithParamInterface<RefusedRow> {};

TEST_P(RefusedOutput, EndsTheRunWithStatusTwoBeforeAnyMeasurement) {
    const RefusedRow& row = GetParam();
    if (row.rootMayWrite && geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
    fs::create_directory(Path("folder"));
    // Opening a pipe for writing normally blocks until a reader comes. A non-blocking open fails
    // at once with "No such device or address", the message that the two pipe rows look for.
    mkfifo(Path("fifo").c_str(), 0600);
    fs::create_directory(Path("locked"));
    // Without the write permission no file can be created in the folder, though it can still be
    // listed and entered. Root is not held by these permissions, hence the skip above.
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    std::vector<std::string> args;
    for (std::string arg : row.args) {
        // Only a leading "@" is replaced, and the rest is kept as written: "@folder/" keeps its
        // slash and "@folder/../trace.png" its detour, which the rows depend on. Arguments such as
        // /dev/full pass unchanged.
        if (arg.rfind("@", 0) == 0) arg = (m_dir / arg.substr(1)).string();
        args.push_back(arg);
    }
    // Taken once the pipe and the folders exist, so that any difference after the run comes from
    // the run. The captured stdout and stderr files are removed from the later set for the same
    // reason.
    const std::set<std::string> before = NamesIn(m_dir.string());
    const CliResult run = RunCli(args, Chatty());
    fs::permissions(Path("locked"), fs::perms::owner_all);
    EXPECT_FALSE(run.stopped) << "a pipe without a reader is not waited for";
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("XEMBA_Initialize"), std::string::npos) << "nothing is measured";
    std::set<std::string> after = NamesIn(m_dir.string());
    after.erase("stdout");
    after.erase("stderr");
    EXPECT_EQ(after, before);
}

// /dev/full can be opened and fails only when written to, so its rows need a refusal that goes
// beyond opening the file. In the row with two names, folder/../trace.png leads to the same place
// as trace.png although the two strings differ, so comparing the arguments as text would not find
// the clash.
INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedOutput,
    ::testing::Values(
        RefusedRow{"NoSuchFolder",
                   {"slow", "--repeat", "2", "--csv", "@none/log.csv"},
                   "/none/log.csv: No such file or directory"},
        RefusedRow{"ADirectory", {"slow", "--repeat", "2", "--csv", "@folder"}, ": Is a directory"},
        RefusedRow{"ADirectoryWithASlash", {"slow", "--csv", "@folder/"}, ": Is a directory"},
        RefusedRow{"DevFull",
                   {"slow", "--repeat", "2", "--csv", "/dev/full"},
                   "Cannot write /dev/full: No space left on device"},
        RefusedRow{"APipeWithoutAReader",
                   {"slow", "--repeat", "2", "--csv", "@fifo"},
                   "fifo: No such device or address"},
        RefusedRow{"APictureInNoSuchFolder",
                   {"slow", "--png", "@none/trace.png"},
                   "/none/trace.png: No such file or directory"},
        RefusedRow{"TheWaterfallOnDevFull",
                   {"fast", "--repeat", "2", "--csv", "/dev/null", "--waterfall", "/dev/full"},
                   "Cannot write /dev/full"},
        RefusedRow{"TheDatabaseInNoSuchFolder",
                   {"slow", "--repeat", "2", "--db", "@none/log.db"},
                   "/none/log.db: No such file or directory"},
        RefusedRow{"TheDatabaseOnAPipe",
                   {"slow", "--repeat", "2", "--db", "@fifo"},
                   "fifo: No such device or address"},
        RefusedRow{"TheSigMFPairInNoSuchFolder",
                   {"iq", "--sigmf", "@none/capture"},
                   "/none/capture.sigmf-data: No such file or directory"},
        RefusedRow{"TwoOutputsOfOneFile",
                   {"slow", "--repeat", "2", "--csv", "@log", "--db", "@log"},
                   "log are the same file"},
        RefusedRow{"TwoOutputsOfOneFileByTwoNames",
                   {"slow", "--csv", "@trace.png", "--png", "@folder/../trace.png"},
                   "are the same file"},
        RefusedRow{"AFolderThatCannotBeWritten",
                   {"slow", "--repeat", "2", "--csv", "@locked/log.csv"},
                   "/locked/log.csv: Permission denied",
                   true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CliRun, APipeWithAReaderTakesTheLog) {
    ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
    // The reader must be there before the run starts, or the run would be refused as in the
    // APipeWithoutAReader row. O_NONBLOCK lets this open return although there is no writer yet.
    const int reader = open(Path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Nothing is read until the run has ended, so the whole log has to fit into the pipe's buffer,
    // 65536 bytes by default on Linux. Five points a sweep keep it small; a log that overfilled
    // the buffer would leave the program waiting.
    const CliResult run = RunCli({"slow", "--repeat", "2", "--csv", Path("fifo").string()},
                                 Chatty({{"CHATTY_XEMBA_POINTS", "5"}}));
    std::string text(65536, '\0');
    const ssize_t length = read(reader, text.data(), text.size());
    close(reader);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GT(length, 0);
    text.resize(static_cast<size_t>(length));
    EXPECT_EQ(ParseLoggedCsv(text).sweeps.size(), 2u) << text;
}

// --- The old file and --append ---

struct StoreRow {
    const char* name;
    const char* option;
    const char* file;
};

// Runs the same cases on a CSV log and on a database. Sweeps and Args hide the difference between
// the two, so a test body asks for the option only where the expectations themselves differ.
class EachStore : public CliRun, public ::testing::WithParamInterface<StoreRow> {
protected:
    // The sweeps the store holds: CSV rows parsed, or the database's.
    size_t Sweeps() const {
        const fs::path path = Path(GetParam().file);
        if (std::string_view(GetParam().option) == "--csv") {
            return ParseLoggedCsv(ReadWholeFile(path)).sweeps.size();
        }
        const std::optional<StoredLog> log = ReadDatabase(path);
        // A database that could not be read counts as no sweeps; ReadDatabase has already recorded
        // the failure.
        return log ? log->sweeps.size() : 0;
    }
    std::vector<std::string> Args(std::vector<std::string> args) const {
        args.insert(args.end(), {GetParam().option, Path(GetParam().file).string()});
        if (std::string_view(GetParam().option) == "--db") {
            // The database is what these runs are judged by, so their CSV text is sent to
            // /dev/null.
            args.insert(args.end(), {"--csv", "/dev/null"});
        }
        return args;
    }
};

TEST_P(EachStore, AnOldFileStaysUntilTheFirstSweepIsWritten) {
    const std::string old = "the old file\n";
    { std::ofstream(Path(GetParam().file)) << old; }
    const CliResult refused =
        RunCli(Args({"slow", "--repeat", "3"}), Chatty({{"CHATTY_XEMBA_REFUSE_AT_SWEEP", "1"}}));
    EXPECT_EQ(refused.status, 1) << refused.err;
    // The library refuses the very first sweep, so there is nothing to replace the old file with,
    // and its bytes must be unchanged.
    EXPECT_EQ(ReadWholeFile(Path(GetParam().file)), old);
    // The comparison is of the full set of names, so a temporary file or a database journal left
    // beside the log would fail it too.
    EXPECT_EQ(NamesIn(m_dir.string()),
              (std::set<std::string>{GetParam().file, "stderr", "stdout"}));

    // The replacement keeps the old file's permissions.
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    // The mode is 0640, while a file newly created under the common umask of 022 gets 0644.
    // Equality after the run therefore shows that the mode was carried over.
    fs::permissions(Path(GetParam().file), mode);
    const CliResult run = RunCli(Args({"slow", "--repeat", "2"}), Chatty());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Sweeps(), 2u);
    EXPECT_EQ(fs::status(Path(GetParam().file)).permissions(), mode);
}

TEST_P(EachStore, AppendContinuesALogOfTheSameSettingsAndRefusesOthers) {
    ASSERT_EQ(RunCli(Args({"slow", "--repeat", "2"}), Chatty()).status, 0);
    const CliResult more = RunCli(Args({"slow", "--repeat", "3", "--append"}), Chatty());
    ASSERT_EQ(more.status, 0) << more.err;
    // Two sweeps from the first run and three from the second: the count given to --repeat is for
    // the sweeps to add, not for the total.
    EXPECT_EQ(Sweeps(), 5u);
    const std::string before = ReadWholeFile(Path(GetParam().file));

    // Only the centre frequency differs from the runs before, which is enough for the log to be
    // refused with status 2.
    const CliResult other =
        RunCli(Args({"slow", "--repeat", "1", "--append", "--center-mhz", "300"}), Chatty());
    EXPECT_EQ(other.status, 2);
    EXPECT_NE(other.err.find("other settings"), std::string::npos) << other.err;
    EXPECT_EQ(Sweeps(), 5u);
    if (std::string_view(GetParam().option) == "--csv") {
        EXPECT_EQ(ReadWholeFile(Path(GetParam().file)), before);
        const LoggedCsv csv = ParseLoggedCsv(before);
        // One header has six of these signs, so a header written again by the appending run would
        // make them twelve.
        EXPECT_EQ(std::count(before.begin(), before.end(), '#'), 6) << "one header";
        ExpectWholeSweeps(before, csv);
    } else {
        // The sweeps added by --append join the run already stored, so the run table still has one
        // row.
        EXPECT_EQ(ReadDatabase(Path(GetParam().file))->runs, 1);
    }
}

// A crash of the library at sweep 4 leaves the three sweeps before it, whole.
TEST_P(EachStore, ALibraryThatCrashesLosesOnlyTheSweepUnderWay) {
    const CliResult run =
        RunCli(Args({"slow", "--repeat", "10"}), Chatty({{"CHATTY_XEMBA_CRASH_AT_SWEEP", "4"}}));
    EXPECT_NE(run.status, 0);
    // The three sweeps must be in the file although the process ended without any orderly closing,
    // so each has to be written as it completes and not at the end of the series.
    EXPECT_EQ(Sweeps(), 3u) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Stores, EachStore,
                         ::testing::Values(StoreRow{"Csv", "--csv", "log.csv"},
                                           StoreRow{"Database", "--db", "log.db"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(CliRun, AppendingStartsAnEmptyFileAndRefusesOneThatIsNoLog) {
    { std::ofstream(Path("empty.csv")); }
    const CliResult empty = RunCli(
        {"slow", "--repeat", "2", "--csv", Path("empty.csv").string(), "--append"}, Chatty());
    ASSERT_EQ(empty.status, 0) << empty.err;
    const std::string text = ReadWholeFile(Path("empty.csv"));
    ExpectWholeSweeps(text, ParseLoggedCsv(text));
    // ExpectWholeSweeps passes an empty text, so this count is what shows that the empty file
    // really received a log.
    EXPECT_EQ(ParseLoggedCsv(text).sweeps.size(), 2u);

    const std::string notes = "my notes\n";
    { std::ofstream(Path("notes.txt")) << notes; }
    const CliResult notALog = RunCli(
        {"slow", "--repeat", "2", "--csv", Path("notes.txt").string(), "--append"}, Chatty());
    EXPECT_EQ(notALog.status, 2);
    EXPECT_NE(notALog.err.find("is not a log of sweepdemo-cli"), std::string::npos) << notALog.err;
    // The refusal has to come before the library is initialized, as for the outputs refused above,
    // and the user's file must keep its bytes.
    EXPECT_EQ(notALog.err.find("XEMBA_Initialize"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(Path("notes.txt")), notes);
}

TEST_F(CliRun, AppendingToALogCutInsideASweepGoesOnAfterItsLastWholeSweep) {
    const std::string log = Path("log.csv").string();
    ASSERT_EQ(RunCli({"slow", "--repeat", "2", "--csv", log}, Chatty()).status, 0);
    // Half a sweep more, as a kill in the middle of its write leaves it.
    const std::string text = ReadWholeFile(log);
    const size_t header = text.find("timestamp_utc,");
    const size_t firstRow = text.find('\n', header) + 1;
    // The rows of two sweeps are halved by length, which gives about one sweep.
    const std::string sweep = text.substr(firstRow, (text.size() - firstRow) / 2);
    { std::ofstream(log, std::ios::app) << sweep.substr(0, sweep.size() / 2 + 7); }
    // The text just appended is about half a sweep plus seven bytes, to make it likely that the
    // cut falls inside a row. The run must drop this piece before it adds its own sweep: two whole
    // sweeps and one new one make the three expected below, and leftover rows would spoil the row
    // counts.
    const CliResult run = RunCli({"slow", "--repeat", "1", "--csv", log, "--append"}, Chatty());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string after = ReadWholeFile(log);
    const LoggedCsv csv = ParseLoggedCsv(after);
    EXPECT_EQ(csv.sweeps.size(), 3u);
    ExpectWholeSweeps(after, csv);
}

// --- Kills at random moments ---

class KilledAtRandom : public CliRun, public ::testing::WithParamInterface<StoreRow> {};

// Sweep k begins only once sweep k - 1 is stored: a kill while the library has begun k sweeps
// leaves k - 1 or k of them, each whole.
TEST_P(KilledAtRandom, KeepsEverySweepCompletedAndOnlyWholeOnes) {
    const bool csv = std::string_view(GetParam().option) == "--csv";
    // The fixed seed repeats the same series of delays in each run of the test, though the stage
    // that a kill meets still depends on the machine's timing.
    std::mt19937 random(20270103);
    // Delays of up to 250 ms against an interval of 5 ms range from a kill during the start of the
    // program to one after as many as about 50 sweeps.
    std::uniform_int_distribution<int> microseconds(0, 250000);
    for (int round = 0; round < 50; ++round) {
        const fs::path folder = m_dir / std::to_string(round);
        // Each round has its own folder, so neither the log nor the record of sweeps begun carries
        // over from the round before.
        fs::create_directory(folder);
        const fs::path log = folder / GetParam().file;
        const fs::path begun = folder / "begun";
        // A sweep every 5 ms keeps the logs short, and the kill meets every stage of a sweep.
        std::vector<std::string> line{SWEEPDEMO_CLI_PATH, "slow",      "--interval", "0.005",
                                      GetParam().option,  log.string()};
        if (!csv) line.insert(line.end(), {"--csv", "/dev/null"});
        BackgroundProgram program(line, folder,
                                  Chatty({{"CHATTY_XEMBA_SWEEP_LOG", begun.string()}}));
        ASSERT_GT(program.Pid(), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        // SIGKILL cannot be caught, so the program has no chance to flush or tidy up. The wait
        // that follows makes sure that the process is gone before its files are read.
        kill(program.Pid(), SIGKILL);
        ASSERT_TRUE(program.Wait(std::chrono::seconds(10)));
        const int sweeps = SweepsBegun(begun);
        size_t stored = 0;
        if (csv) {
            const auto [whole, cut] =
                SplitAtLastWholeSweep(fs::exists(log) ? ReadWholeFile(log) : "");
            const LoggedCsv parsed = ParseLoggedCsv(whole);
            ExpectWholeSweeps(whole, parsed);
            stored = parsed.sweeps.size();
            // The system may stop a write that a kill interrupts after any page it copied: what
            // it left can only be of the sweep under way, which is the one allowed to be lost.
            if (!cut.empty()) {
                EXPECT_EQ(static_cast<int>(stored), sweeps - 1) << "round " << round;
                // The header must be complete before any rows can be cut, so the remainder may
                // hold rows only.
                EXPECT_EQ(cut.find('#'), std::string::npos) << "round " << round;
            }
        } else if (fs::exists(log)) {
            const std::optional<StoredLog> stores = ReadDatabase(log);
            ASSERT_TRUE(stores) << "round " << round;
            for (const StoredSweep& sweep : stores->sweeps) {
                ASSERT_EQ(sweep.levels.size(), static_cast<size_t>(kPoints));
            }
            stored = stores->sweeps.size();
        }
        // With four sweeps begun, three or four may be stored. Fewer means that a completed sweep
        // was lost, and more means that the log holds a sweep the library never began.
        EXPECT_GE(static_cast<int>(stored), sweeps - 1) << "round " << round;
        EXPECT_LE(static_cast<int>(stored), sweeps) << "round " << round;
        // The first round that fails ends the test, so the report shows one broken log and not up
        // to fifty.
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, KilledAtRandom,
                         ::testing::Values(StoreRow{"Csv", "--csv", "log.csv"},
                                           StoreRow{"Database", "--db", "log.db"}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- A disk that fills up ---

using FullDiskRow = std::tuple<const char* /*option*/, bool /*fullTmpfs*/>;

class FillingDisk : public CliRun, public ::testing::WithParamInterface<FullDiskRow> {};

TEST_P(FillingDisk, EndsTheSeriesWithStatusOneAndKeepsTheWholeSweeps) {
    const auto [option, onTmpfs] = GetParam();
    const bool csv = std::string_view(option) == "--csv";
    const fs::path folder = Path("disk");
    fs::create_directory(folder);
    // Declared outside the branch so that it lives until the end of the test, because the log is
    // read back from this folder after the run.
    std::optional<FullTmpfs> tmpfs;
    if (onTmpfs) {
        tmpfs.emplace(folder.string());
        if (!tmpfs->Problem().empty()) GTEST_SKIP() << tmpfs->Problem();
    }
    const fs::path log = folder / (csv ? "log.csv" : "log.db");
    // A repeat count of 0 sets no number of sweeps at which the series could end by itself, so the
    // run goes on until a write fails.
    std::vector<std::string> args{"slow", "--repeat", "0", option, log.string()};
    if (!csv) args.insert(args.end(), {"--csv", "/dev/null"});
    CliResult run;
    {
        // A few sweeps fit, and then no more.
        const FileSizeLimit limit(onTmpfs ? RLIM_INFINITY : 200 * 1024);
        run = RunCli(args, Chatty());
    }
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find("Cannot write " + log.string() + ": "), std::string::npos) << run.err;
    size_t stored = 0;
    if (csv) {
        const std::string text = ReadWholeFile(log);
        const LoggedCsv parsed = ParseLoggedCsv(text);
        ExpectWholeSweeps(text, parsed);
        stored = parsed.sweeps.size();
    } else {
        const std::optional<StoredLog> stores = ReadDatabase(log);
        ASSERT_TRUE(stores);
        stored = stores->sweeps.size();
    }
    // A log without sweeps would pass the checks for wholeness, so at least one must have been
    // kept.
    EXPECT_GE(stored, 1u);
    EXPECT_EQ(NamesIn(folder.string()).count(".filling"), 0u);
}

// Combines both stores with both ways of running out of space, which makes four cases.
INSTANTIATE_TEST_SUITE_P(Stores, FillingDisk,
                         ::testing::Combine(::testing::Values("--csv", "--db"), ::testing::Bool()));

// --- The database as Python reads it ---

TEST_F(CliRun, TheDatabaseReadByPythonIsTheCsvOfTheSameSeries) {
    // One run writes both outputs, so the two files describe the same sweeps and can be compared
    // row by row.
    const CliResult run = RunCli({"slow", "--repeat", "3", "--csv", Path("log.csv").string(),
                                  "--db", Path("log.db").string()},
                                 Chatty({{"CHATTY_XEMBA_VARYING", "1"}}));
    ASSERT_EQ(run.status, 0) << run.err;
    // One line per point and sweep, as the CSV's rows but for the level, which is a float32.
    const std::string script =
        "import sqlite3, struct, sys\n"
        "db = sqlite3.connect(sys.argv[1])\n"
        "run = db.execute('SELECT command, value_header, started_utc FROM run').fetchall()\n"
        "print(run[0][0], run[0][1], len(run[0][2]))\n"
        "for t, e, a, b, n, blob in db.execute('SELECT timestamp_utc, elapsed_s, start_hz, "
        "stop_hz, points, levels FROM sweep ORDER BY id'):\n"
        "    for k, (v,) in enumerate(struct.iter_unpack('<f', blob)):\n"
        "        print('%s,%.3f,%r,%r' % (t, e, a + k * (b - a) / (n - 1), v))\n";
    { std::ofstream(Path("read.py")) << script; }
    const CliResult python =
        RunProgram("/usr/bin/python3", {Path("read.py").string(), Path("log.db").string()}, m_dir);
    ASSERT_EQ(python.status, 0) << python.err;
    std::istringstream lines(python.out);
    std::string first;
    std::getline(lines, first);
    EXPECT_EQ(first, "slow level_dbm 24");
    const LoggedCsv csv = ParseLoggedCsv(ReadWholeFile(Path("log.csv")));
    ASSERT_EQ(csv.sweeps.size(), 3u);
    size_t rows = 0;
    std::string line;
    for (const LoggedSweep& sweep : csv.sweeps) {
        for (const std::vector<double>& row : sweep.rows) {
            ASSERT_TRUE(std::getline(lines, line));
            const size_t comma = line.find(',');
            EXPECT_EQ(line.substr(0, comma), sweep.timestamp);
            const std::vector<double> numbers = Numbers(line.substr(comma + 1));
            ASSERT_EQ(numbers.size(), 3u) << line;
            // Exact equality works because the script prints the time with three decimals, and
            // equal decimal texts are read as equal doubles.
            EXPECT_EQ(numbers[0], sweep.elapsed) << line;
            // The database holds only the two ends of a sweep, so the script works out each
            // frequency as start + k * (stop - start) / (points - 1). Its rounding may differ
            // slightly from that of the CSV, hence the small tolerance.
            EXPECT_NEAR(numbers[1], row[0], 1e-6) << line;
            // The CSV level is narrowed to a float first, because that is the precision the blob
            // keeps. Python prints enough digits to give back the same value exactly.
            EXPECT_EQ(numbers[2], static_cast<double>(static_cast<float>(row[1]))) << line;
            ++rows;
        }
    }
    EXPECT_EQ(rows, 3u * kPoints);
    // The loop has used one line for each CSV row; a further line would mean that the database
    // holds more than the CSV.
    EXPECT_FALSE(std::getline(lines, line)) << line;
}

// A logged full-band sweep's times and frequencies: plain, and read back as the axis's own.
TEST_F(CliRun, ALogsTimesAndFrequenciesAreInFixedNotation) {
    const CliResult run = RunCli(
        {"fast", "--center-mhz", "2200", "--span-mhz", "4400", "--fft", "256", "--repeat", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    const LoggedCsv csv = ParseLoggedCsv(run.out);
    ASSERT_EQ(csv.sweeps.size(), 1u);
    // This run does not use Chatty, so the number of points is taken from the log itself and not
    // from kPoints.
    const auto points = static_cast<int32_t>(csv.points);
    const TraceAxis axis = TraceAxis::Sweep(2200e6, 4400e6, points);
    std::istringstream lines(run.out);
    int32_t k = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line[0] == '#' || line.rfind("timestamp_utc,", 0) == 0) continue;
        const std::string numbers = line.substr(line.find(',') + 1);
        // Cutting at the first and the last comma leaves the elapsed time and the frequency. The
        // level is left out, as the search for an exponent below does not concern it.
        const std::string elapsedAndFrequency = numbers.substr(0, numbers.rfind(','));
        ASSERT_EQ(elapsedAndFrequency.find_first_of("eE"), std::string::npos) << line;
        // The comparison is exact, so the frequency must be written with enough digits to read
        // back as the same double that the axis computes.
        ASSERT_EQ(Numbers(elapsedAndFrequency).at(1), axis.At(k)) << line;
        ++k;
    }
    // Shows that the loop met a row for each point; without this, a log with no rows would pass.
    EXPECT_EQ(k, points);
}

// --- The series loop ---

TEST_F(CliRun, ADurationOfZeroTakesExactlyOneSweep) {
    const CliResult run = RunCli({"slow", "--duration", "0"}, Chatty());
    ASSERT_EQ(run.status, 0) << run.err;
    // The first sweep is taken even though no time is allowed, and a second one must not follow.
    EXPECT_EQ(ParseLoggedCsv(run.out).sweeps.size(), 1u);
}

// A mutant that sleeps out the interval would keep it running for a thousand seconds.
TEST_F(CliRun, ASignalDuringALongIntervalEndsTheRunAtOnce) {
    const fs::path begun = Path("begun");
    BackgroundProgram program(
        {SWEEPDEMO_CLI_PATH, "slow", "--interval", "1000", "--csv", Path("log.csv").string()},
        m_dir, Chatty({{"CHATTY_XEMBA_SWEEP_LOG", begun.string()}}));
    // The first sweep is on disk: the run waits for the second.
    for (int wait = 0; wait < 1000 && ParseLoggedCsv(ReadWholeFile(Path("log.csv"))).sweeps.empty();
         ++wait) {
        // At most 1000 waits of 10 ms, so a first sweep that never comes fails the assertion below
        // after about ten seconds instead of hanging.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(ParseLoggedCsv(ReadWholeFile(Path("log.csv"))).sweeps.size(), 1u);
    kill(program.Pid(), SIGTERM);
    const std::optional<int> status = program.Wait(std::chrono::seconds(10));
    ASSERT_TRUE(status);
    // The program must catch the signal and exit by itself, not be killed by it. Its status
    // follows the shell's convention: SIGTERM is 15, so 143 is expected.
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGTERM);
    EXPECT_EQ(SweepsBegun(begun), 1);
}

TEST_F(CliRun, APointCountThatChangesBetweenAveragedSweepsFailsAndSaysSo) {
    const CliResult run =
        RunCli({"slow", "--average", "3"},
               Chatty({{"CHATTY_XEMBA_POINTS", "7"}, {"CHATTY_XEMBA_GROW_AT_SWEEP", "2"}}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sweepdemo-cli: the sweep's points changed from 7 to 8"),
              std::string::npos)
        << run.err;
    // The change comes at the second of three sweeps, so the first trace is never complete and
    // nothing may be printed, not even a header.
    EXPECT_EQ(run.out, "");
}

// Each trace of a series is the power average of its own sweeps: the second trace of two
// averages sweeps 3 and 4 of a series of four single sweeps.
TEST_F(CliRun, EachTraceOfAnAveragedSeriesIsTheMeanOfItsOwnSweeps) {
    // The levels must differ from sweep to sweep: if all were equal, an average over the wrong
    // sweeps would look right.
    const EnvironmentChanges varying = Chatty({{"CHATTY_XEMBA_VARYING", "1"}});
    const CliResult sweeps = RunCli({"slow", "--repeat", "4"}, varying);
    const CliResult averaged = RunCli({"slow", "--repeat", "2", "--average", "2"}, varying);
    ASSERT_EQ(sweeps.status, 0) << sweeps.err;
    ASSERT_EQ(averaged.status, 0) << averaged.err;
    const LoggedCsv single = ParseLoggedCsv(sweeps.out);
    const LoggedCsv pairs = ParseLoggedCsv(averaged.out);
    ASSERT_EQ(single.sweeps.size(), 4u);
    ASSERT_EQ(pairs.sweeps.size(), 2u);
    for (size_t trace = 0; trace < 2; ++trace) {
        for (size_t k = 0; k < kPoints; ++k) {
            // Levels in dB are turned into powers, averaged and turned back. For -10 and -20 the
            // powers 0.1 and 0.01 average to 0.055, about -12.6, whereas averaging the levels
            // themselves would give -15.
            const double power = std::pow(10.0, single.sweeps[2 * trace].rows[k][1] / 10) +
                                 std::pow(10.0, single.sweeps[2 * trace + 1].rows[k][1] / 10);
            ASSERT_NEAR(pairs.sweeps[trace].rows[k][1], 10 * std::log10(power / 2), 1e-9)
                << "trace " << trace << ", point " << k;
        }
    }
}

// A sweep refused in the middle of a trace's average drops that trace, and keeps those before.
TEST_F(CliRun, ARefusedSweepWithinAnAverageDropsItsTrace) {
    const CliResult run = RunCli({"slow", "--repeat", "5", "--average", "2"},
                                 Chatty({{"CHATTY_XEMBA_REFUSE_AT_SWEEP", "4"}}));
    EXPECT_EQ(run.status, 1);
    const LoggedCsv csv = ParseLoggedCsv(run.out);
    // Sweeps 1 and 2 make the first trace. The second needs sweeps 3 and 4, so the refusal of
    // sweep 4 also discards sweep 3, and one trace remains of the five asked for.
    EXPECT_EQ(csv.sweeps.size(), 1u);
    ExpectWholeSweeps(run.out, csv);
}

}  // namespace
