// Opening a trace file: what the writer makes opens as the same trace, in either number notation
// and with either line break; a file that is not one is refused with its name and line, and the
// document keeps what it held.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "NamedRow.h"
#include "TraceCsv.h"
#include "TraceDescription.h"

namespace {

using rows::PrintTo;

constexpr int kPoints = 11;

// The point count appears in the result text as well as in the axis, and the expected refusals
// spell it out too, so a change of kPoints has to be carried through all of them.
TraceColumns SlowColumns() {
    return TraceColumns{"slow",
                        "instrument library /opt/xemba/libxemba.so.1",
                        "center-mhz=315 span-khz=100 fft=1024 atten-db=10",
                        "XEMBA_GetSlowSweep returned 0. SweepSize = 11",
                        "frequency_hz",
                        "level_dbm",
                        TraceAxis::Sweep(315e6, 100e3, kPoints),
                        false};
}

// The values depend on k alone, so each call returns the same bits and a test can compare an
// opened trace with a fresh call.
std::vector<double> Levels() {
    std::vector<double> levels;
    for (int k = 0; k < kPoints; ++k) levels.push_back(-95.0 + std::sin(k * 0.7) * 3.3333333333);
    return levels;
}

// What the writer makes of the slow sweep above.
std::string SlowFile() {
    // The temporary vector lives until the end of the full expression, so the pointer stays valid
    // while TraceCsv reads it.
    return TraceCsv(SlowColumns(), Levels().data(), kPoints);
}

// Changes just the first match. Text that is not found fails the test, since an unchanged file
// would open normally and hide the reason. It is an EXPECT because ASSERT cannot be used in a
// function that returns a value.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Line n (from 1) of the text, without its line break.
std::string Line(const std::string& text, int n) {
    std::istringstream in(text);
    std::string line;
    for (int i = 0; i < n; ++i) std::getline(in, line);
    return line;
}

// The frequency of row line n of the slow sweep's file, and its level with the comma before it.
std::string Frequency(int n) {
    const std::string row = Line(SlowFile(), n);
    return row.substr(0, row.find(','));
}
std::string Level(int n) {
    const std::string row = Line(SlowFile(), n);
    // The comma stays in front so that a later Replace cannot match the level's digits inside a
    // frequency.
    return row.substr(row.find(','));
}

// Every number of the rows rewritten in the notation given.
std::string InNotation(const std::string& text, std::chars_format notation) {
    std::istringstream in(text);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        // Comment lines and the header pass through unchanged. The header is told from the rows by
        // the underscore in its column names, which no number contains.
        if (line.empty() || line[0] == '#' || line.find('_') != std::string::npos) {
            out += line + "\n";
            continue;
        }
        std::istringstream fields(line);
        std::string field;
        std::string row;
        while (std::getline(fields, field, ',')) {
            double value = 0.0;
            std::from_chars(field.data(), field.data() + field.size(), value);
            char digits[400];
            // With a notation but no precision, to_chars writes the fewest digits that still read
            // back as the same double, so only the spelling changes. The buffer is large because
            // fixed notation can run to more than 300 characters.
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value, notation);
            row += (row.empty() ? "" : ",") + std::string(digits, end);
        }
        out += row + "\n";
    }
    return out;
}

// Gives each test a directory of its own and the helpers to write a file, to fill the document
// beforehand, and to check afterwards which of the two traces it holds.
class TraceFile : public DocumentFixture {
protected:
    void SetUp() override {
        // The process id and the test's name keep runs side by side apart. A parameterized test
        // has a slash in its name, so the path may be two levels deep, which is why
        // create_directories is used below.
        m_dir = std::filesystem::path(::testing::TempDir()) /
                ("sweepdemo-tracefile-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files under the same name.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Write(const std::string& content, const char* name = "trace.csv") {
        const std::string path = (m_dir / name).string();
        // Binary mode keeps line breaks and NUL bytes as given. The unnamed stream is closed at
        // the end of the statement, so the content has been handed over before the path is
        // returned. An earlier file of the same name is overwritten.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // The document holds a trace of its own, so that any change to it shows.
    void GiveTheDocumentATrace() {
        // Some tests call this more than once on the same document, and the instrument needs
        // setting up only the first time.
        if (!doc.m_bInitialized) InitializeAndConfigure();
        // BeginTrace hands out the buffer to fill, and CompleteTrace then declares the points
        // valid, so the values go in between the two.
        double* trace = doc.BeginTrace(3);
        trace[0] = 1.5;
        trace[1] = -2.5;
        trace[2] = 3.5;
        doc.CompleteTrace(3);
        // The kind and the command differ from those of the slow sweep, so an open that took over
        // only part of a file would be noticed.
        doc.m_nTraceKind = TRACE_FM;
        doc.m_traceSource.command = "iq";
        doc.m_strResult = "kept";
    }
    void ExpectTheDocumentKept(const double* buffer) {
        EXPECT_TRUE(doc.m_bInitialized && doc.m_bConfigured);
        EXPECT_TRUE(doc.m_bTraceValid);
        // The same address shows that the trace was never swapped out, not even for an equal copy.
        // The pointer must have been noted before the open.
        EXPECT_EQ(doc.m_pTrace.get(), buffer);
        ASSERT_EQ(doc.m_nTracePoints, 3);
        EXPECT_EQ(doc.m_pTrace[1], -2.5);
        EXPECT_EQ(doc.m_nTraceKind, TRACE_FM);
        EXPECT_EQ(doc.m_traceSource.command, "iq");
        EXPECT_EQ(doc.m_strResult, "kept");
        // A refused file must not give the document its name, or a later save could go to that
        // file.
        EXPECT_TRUE(doc.GetPathName().empty());
    }
    void ExpectTheSlowSweep() {
        ASSERT_TRUE(doc.m_bTraceValid);
        // The count is asserted before the comparison of bytes, which would otherwise read past a
        // shorter trace.
        ASSERT_EQ(doc.m_nTracePoints, kPoints);
        const std::vector<double> levels = Levels();
        EXPECT_EQ(std::memcmp(doc.m_pTrace.get(), levels.data(), sizeof(double) * kPoints), 0);
        EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
        const TraceAxis axis = SlowColumns().x;
        for (int k = 0; k < kPoints; ++k) EXPECT_EQ(doc.m_traceAxis.At(k), axis.At(k)) << k;
        EXPECT_EQ(doc.m_traceSource.settings, SlowColumns().settings);
        EXPECT_EQ(doc.m_traceSource.library, SlowColumns().library);
    }

    std::filesystem::path m_dir;
};

TEST_F(TraceFile, TheWritersFileOpensAsTheSameTraceAndSavesAsTheSameBytes) {
    GiveTheDocumentATrace();
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(Write(SlowFile()), error)) << error;
    ExpectTheSlowSweep();
    // A file does not touch the analyzer: the flags and the result line stay.
    EXPECT_TRUE(doc.m_bInitialized && doc.m_bConfigured && doc.m_bTGPresent);
    EXPECT_EQ(doc.m_strResult, "kept");
    EXPECT_GT(view.redraws, 0);

    const std::string again = (m_dir / "again.csv").string();
    // The saved bytes include the result line of the file although the document's own result is
    // still "kept", so a save takes the result that belongs to the trace.
    ASSERT_TRUE(doc.OnSaveDocument(again, error)) << error;
    std::ifstream in(again, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), SlowFile());
}

// Both spellings of the numbers that writers use, and Windows line breaks.
TEST_F(TraceFile, FixedAndExponentNumbersAndWindowsLineBreaksReadTheSame) {
    std::string crlf = SlowFile();
    // After the replacement the newline sits at at + 1, so the search goes on from at + 2.
    // Starting any earlier would find the same newline again and never end.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) {
        crlf.replace(at, 1, "\r\n");
    }
    for (const std::string& content :
         {InNotation(SlowFile(), std::chars_format::fixed),
          InNotation(SlowFile(), std::chars_format::scientific), crlf}) {
        std::string error;
        ASSERT_TRUE(doc.OnOpenDocument(Write(content), error)) << error << "\n" << content;
        ExpectTheSlowSweep();
    }
}

// The frequencies read back as the axis that wrote them, to the bit, for sweeps of any width.
TEST_F(TraceFile, EverySweepsAxisReadsBackExactly) {
    // The list covers the smallest count that has a step, a span of 0 where all frequencies are
    // equal, a negative span that runs downwards, and a center of 0 that puts half the points
    // below zero. The last entry spreads 10 Hz over 64 gaps near 4.4 GHz, a step of 0.15625 Hz,
    // where rounding in the text would soon show.
    const struct {
        double centerHz, spanHz;
        int32_t points;
    } sweeps[] = {{315e6, 100e3, 2},    {315e6, 100e3, 3},     {2200e6, 4400e6, 100125},
                  {350e6, 100e6, 1601}, {0.0, 1e3, 250001},    {12345.678e6, 3.3e6, 4099},
                  {1e6, 0.0, 7},        {315e6, -100e3, 1024}, {4399.99e6, 0.01e3, 65}};
    for (const auto& sweep : sweeps) {
        TraceColumns columns = SlowColumns();
        columns.x = TraceAxis::Sweep(sweep.centerHz, sweep.spanHz, sweep.points);
        const std::vector<double> levels(static_cast<size_t>(sweep.points), -50.0);
        std::string error;
        ASSERT_TRUE(
            doc.OnOpenDocument(Write(TraceCsv(columns, levels.data(), sweep.points)), error))
            << error << " for " << sweep.points << " points";
        ASSERT_EQ(doc.m_nTracePoints, sweep.points);
        for (int32_t k = 0; k < sweep.points; ++k) {
            // ASSERT stops at the first wrong point, where EXPECT could report up to 250001 of
            // them.
            ASSERT_EQ(doc.m_traceAxis.At(k), columns.x.At(k))
                << "point " << k << " of " << sweep.points << " over " << sweep.spanHz << " Hz";
        }
    }
}

// The library may leave a level that is no number (the view draws a gap there) or infinite: the
// file holds it as the writer spells it, and opens as the same bits.
TEST_F(TraceFile, NonFiniteLevelsOpenBitForBitAndSaveAsTheSameBytes) {
    std::vector<double> levels = Levels();
    levels[1] = std::numeric_limits<double>::quiet_NaN();
    levels[2] = -std::numeric_limits<double>::quiet_NaN();  // as 0/0 gives it
    levels[3] = INFINITY;
    levels[4] = -INFINITY;
    levels[5] = -0.0;
    const std::string written = TraceCsv(SlowColumns(), levels.data(), kPoints);
    // The comma and the line break are part of the search, so ",nan" cannot be found inside
    // ",-nan" or in a longer word.
    for (const char* spelling : {",nan\n", ",-nan\n", ",inf\n", ",-inf\n"}) {
        EXPECT_NE(written.find(spelling), std::string::npos) << spelling;
    }
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(Write(written), error)) << error;
    ASSERT_EQ(doc.m_nTracePoints, kPoints);
    // Bytes are compared because a NaN never equals itself and -0.0 would pass for 0.0.
    EXPECT_EQ(std::memcmp(doc.m_pTrace.get(), levels.data(), sizeof(double) * kPoints), 0);
    const std::string again = (m_dir / "again.csv").string();
    ASSERT_TRUE(doc.OnSaveDocument(again, error)) << error;
    std::ifstream in(again, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), written);
}

// A log's levels and holds may be none too; its last sweep opens.
TEST_F(TraceFile, ALogWithNonFiniteLevelsAndHoldsOpensItsLastSweep) {
    TraceColumns columns = SlowColumns();
    columns.x = TraceAxis::Sweep(315e6, 100e3, 2);
    // The points line of a log counts one sweep, so two sweeps of 2 points make four rows.
    std::string text = CommentLines(columns, 2) +
                       "# sweeps: 2\ntimestamp_utc,elapsed_s,frequency_hz,level_dbm,max_hold_dbm,"
                       "min_hold_dbm\n";
    // The percent sign holds the place of the frequency, which is filled in below in the writer's
    // own spelling.
    const char* const rows[] = {"2027-01-03T10:48:08.123Z,0.000,%,nan,nan,nan",
                                "2027-01-03T10:48:08.123Z,0.000,%,-inf,-inf,-inf",
                                "2027-01-03T10:48:09.123Z,1.000,%,-nan,nan,nan",
                                "2027-01-03T10:48:09.123Z,1.000,%,inf,inf,-inf"};
    for (int k = 0; k < 4; ++k) {
        const std::string row = rows[k];
        // Rows 0 and 1 are the first sweep and rows 2 and 3 the second, so k % 2 runs through the
        // same two frequencies twice.
        text += row.substr(0, row.find('%')) + ShortestText(columns.x.At(k % 2)) +
                row.substr(row.find('%') + 1) + "\n";
    }
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(Write(text), error)) << error;
    ASSERT_EQ(doc.m_nTracePoints, 2);
    // The signs tell the sweeps apart: the first holds nan and -inf, the last -nan and inf.
    // EXPECT_EQ cannot match a NaN, hence the test of its sign bit.
    EXPECT_TRUE(std::isnan(doc.m_pTrace[0]) && std::signbit(doc.m_pTrace[0]));
    EXPECT_EQ(doc.m_pTrace[1], INFINITY);
    EXPECT_EQ(doc.m_traceAxis.At(1), columns.x.At(1));
}

TEST_F(TraceFile, AnEmptyFileOrOneWithoutATraceOpensAsNoTrace) {
    CSweepDemoDoc fresh;
    // Two kinds of nothing are opened: a file of no bytes, and what the writer makes of a document
    // that never measured. With 0 points the null trace pointer is not read.
    for (const std::string& content : {std::string(), TraceCsv(DescribeTrace(fresh), nullptr, 0)}) {
        // Each round needs a trace again, as the open before it has removed the last one.
        GiveTheDocumentATrace();
        std::string error;
        ASSERT_TRUE(doc.OnOpenDocument(Write(content), error)) << error;
        EXPECT_FALSE(doc.m_bTraceValid);
        EXPECT_EQ(doc.m_pTrace, nullptr);
        EXPECT_TRUE(doc.m_bInitialized && doc.m_bConfigured);
        EXPECT_EQ(doc.m_strResult, "kept");
    }
}

// A measurement that left no trace claims nothing of the trace before it.
TEST_F(TraceFile, WithoutATraceSaveWritesTheCommentLinesAndHeaderAlone) {
    std::string error;
    ASSERT_TRUE(doc.OnOpenDocument(Write(SlowFile()), error)) << error;
    doc.BeginTrace(0);  // as a refused measurement leaves it
    doc.m_strResult = "XEMBA_GetSlowSweep returned -3. SweepSize = 11";
    const std::string path = (m_dir / "none.csv").string();
    ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), {});
    TraceColumns none = SlowColumns();
    none.command = none.settings = "";
    // Command and settings are blank, and the library is the one named for a document that never
    // measured, not the one from the opened file. The result is the document's current line, since
    // no trace is left to bring its own.
    none.library = DescribeTrace(CSweepDemoDoc()).library;
    none.result = doc.m_strResult;
    EXPECT_EQ(saved, CommentLines(none, 0) + "frequency_hz,level_dbm\n");
    ASSERT_TRUE(doc.OnOpenDocument(path, error)) << error;
    EXPECT_FALSE(doc.m_bTraceValid);
}

// The content is a function so that it is built while its test runs. A failed Replace is then
// reported under that test, and not while the table is being set up.
struct HostileRow {
    const char* name;
    std::function<std::string()> content;
    const char* refusal;  // what the message says after the file's name
};

const HostileRow kHostileRows[] = {
    {"not_ours", [] { return std::string("time,value\n1,2\n"); },
     "line 1: expected the command line (\"# sweepdemo-cli ...\")"},
    {"binary",
     [] {
         // The length is given because the bytes include NULs, at which a plain literal would end.
         // The literal is split after \x7f, or the E that follows would be read as another hex
         // digit.
         return std::string(
             "\x7f"
             "ELF\x02\x01\x01\x00\x00",
             9);
     },
     "line 1: this is not text"},
    {"nul_bytes", [] { return std::string(64, '\0'); }, "line 1: this is not text"},
    {"one_endless_line", [] { return std::string(100000, '#'); }, "line 1: the line is too long"},
    {"unknown_command",
     [] { return Replace(SlowFile(), "# sweepdemo-cli slow", "# sweepdemo-cli rm"); },
     "line 1: 'rm' is not a command that takes a trace"},
    {"missing_comment_line",
     [] { return Replace(SlowFile(), "# settings: " + SlowColumns().settings + "\n", ""); },
     "line 3: expected the settings (\"# settings: ...\")"},
    {"bad_point_count", [] { return Replace(SlowFile(), "# points: 11", "# points: eleven"); },
     "line 5: 'eleven' is not a number of points"},
    {"more_points_than_a_trace_holds",
     [] { return Replace(SlowFile(), "# points: 11", "# points: 67108865"); },
     "line 5: 67108865 points are more than a trace may hold (67108864)"},
    {"bad_header",
     [] { return Replace(SlowFile(), "frequency_hz,level_dbm", "frequency_hz,power"); },
     "line 6: 'power' is not a column of a trace"},
    {"header_of_another_command",
     [] { return Replace(SlowFile(), "frequency_hz,level_dbm", "time_s,deviation_hz"); },
     "line 6: 'deviation_hz' is not what 'slow' measures"},
    {"bad_number", [] { return Replace(SlowFile(), "\n" + Line(SlowFile(), 9), "\n1,2x"); },
     "line 9: '2x' is not a number"},
    // The writer spells a level that is no number "nan"; other spellings are not ours.
    {"nan_spelled_otherwise", [] { return Replace(SlowFile(), Level(8), ",NaN"); },
     "line 8: 'NaN' is not a number"},
    {"nan_with_a_payload", [] { return Replace(SlowFile(), Level(8), ",nan(1)"); },
     "line 8: 'nan(1)' is not a number"},
    {"infinity_spelled_out", [] { return Replace(SlowFile(), Level(8), ",-infinity"); },
     "line 8: '-infinity' is not a number"},
    {"level_beyond_a_double", [] { return Replace(SlowFile(), Level(8), ",1e999"); },
     "line 8: '1e999' is not a number"},
    // A level may be none, the place of a point may not.
    {"nan_frequency", [] { return Replace(SlowFile(), Frequency(7), "nan"); },
     "line 7: 'nan' is not a finite number"},
    {"infinite_frequency", [] { return Replace(SlowFile(), Frequency(7), "-inf"); },
     "line 7: '-inf' is not a finite number"},
    {"missing_field", [] { return Replace(SlowFile(), Line(SlowFile(), 10), "315000000"); },
     "line 10: 2 fields expected, 1 found"},
    {"extra_field",
     [] { return Replace(SlowFile(), Line(SlowFile(), 10), Line(SlowFile(), 10) + ",1"); },
     "line 10: more than 2 fields"},
    {"empty_field", [] { return Replace(SlowFile(), Line(SlowFile(), 10), ",-90"); },
     "line 10: '' is not a number"},
    {"truncated_last_line",
     [] {
         // Four characters off the end remove the line break and three digits. What remains of the
         // level still reads as a number, so only the missing break shows the damage.
         const std::string whole = SlowFile();
         return whole.substr(0, whole.size() - 4);
     },
     "line 17: the line is cut short"},
    {"fewer_rows_than_points",
     [] {
         const std::string whole = SlowFile();
         return whole.substr(0, whole.size() - Line(whole, 17).size() - 1);
     },
     "line 16: the file ends after 10 of its 11 points"},
    {"more_rows_than_points", [] { return SlowFile() + Line(SlowFile(), 17) + "\n"; },
     "line 18: more rows than the 11 points"},
    {"uneven_frequencies",
     [] {
         const std::string row = Line(SlowFile(), 10);
         return Replace(SlowFile(), row, "314000000" + row.substr(row.find(',')));
     },
     "line 7: the frequencies are not evenly spaced"},
    {"trace_without_a_command",
     [] { return Replace(SlowFile(), "# sweepdemo-cli slow", "# sweepdemo-cli "); },
     "line 6: a trace without a command"},
};

class HostileFile : public TraceFile, public ::testing::WithParamInterface<HostileRow> {};

TEST_P(HostileFile, IsRefusedByNameAndLineAndTheDocumentKept) {
    GiveTheDocumentATrace();
    // The address is noted after the document got its trace and before the open, so it is the
    // buffer that has to be there afterwards.
    const double* buffer = doc.m_pTrace.get();
    const std::string path = Write(GetParam().content());
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument(path, error));
    // The whole message is compared: the path as it was passed in, then the line and the reason.
    EXPECT_EQ(error, "Cannot open " + path + ": " + GetParam().refusal);
    ExpectTheDocumentKept(buffer);
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(kHostileRows),
                         [](const auto& row) { return std::string(row.param.name); });

// A sparse file of 2 GB of zero bytes is refused at its first byte, not read through.
TEST_F(TraceFile, AHugeFileIsRefusedAtItsFirstLine) {
    GiveTheDocumentATrace();
    const double* buffer = doc.m_pTrace.get();
    const std::string path = Write("", "huge.csv");
    // truncate makes the empty file longer, and the added range reads as zero bytes. The LL is
    // needed because 2 << 30 does not fit a 32-bit int. There is no line break in the file, so a
    // reader that gathered the whole line before looking at it would take in all 2 GB.
    ASSERT_EQ(truncate(path.c_str(), 2LL << 30), 0);
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument(path, error));
    EXPECT_EQ(error, "Cannot open " + path + ": line 1: this is not text");
    ExpectTheDocumentKept(buffer);
}

}  // namespace
