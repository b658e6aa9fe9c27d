// sweepdemo-cli as a spectrum logger: repeated sweeps in long form, their average and holds,
// a signal mid-series, the waterfall, and I/Q as SigMF recordings.
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <cstring>
#include <set>

#include "ChattyLevels.h"
#include "CliRunFixture.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "Waterfall.h"

namespace {

using rows::PrintTo;

// The dynamic loader searches LD_LIBRARY_PATH before its default directories, so the child process
// picks up the recording library found there.
const EnvironmentChanges kChatty = {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR}};

// Works on a copy, so settings added for one test never reach the shared constant or the tests
// after it.
EnvironmentChanges Chatty(const EnvironmentChanges& more) {
    EnvironmentChanges environment = kChatty;
    environment.insert(more.begin(), more.end());
    return environment;
}

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// An empty environment leaves the run as the fixture sets it up, which is the simulator row.
struct LibraryRow {
    const char* name;
    EnvironmentChanges environment;
};

class RepeatedSweeps : public CliRun, public ::testing::WithParamInterface<LibraryRow> {};

// Runs the same series against both libraries, so the log's form and timing can't depend on which
// one delivers the sweeps.
TEST_P(RepeatedSweeps, AppendEachSweepInLongFormAtTheInterval) {
    const CliResult run =
        RunCli({"slow", "--repeat", "4", "--interval", "0.2"}, GetParam().environment);
    ASSERT_EQ(run.status, 0) << run.err;
    const LoggedCsv csv = ParseLoggedCsv(run.out);
    EXPECT_EQ(csv.columns, "timestamp_utc,elapsed_s,frequency_hz,level_dbm");
    EXPECT_NE(std::find(csv.comments.begin(), csv.comments.end(), "# sweeps: 4, one every 0.2 s"),
              csv.comments.end());
    ASSERT_EQ(csv.sweeps.size(), 4u) << run.out.substr(0, 600);
    const size_t points = csv.points;
    // Without this, a log of empty sweeps would pass the row counts below, zero being equal to
    // zero.
    ASSERT_GT(points, 0u);
    // Sweep k is due k intervals after the start. The half millisecond of slack allows for
    // rounding in the printed time: sweep 3 must show at least 0.5995 s.
    for (size_t k = 0; k < csv.sweeps.size(); ++k) {
        const LoggedSweep& sweep = csv.sweeps[k];
        EXPECT_EQ(sweep.rows.size(), points) << "sweep " << k;
        EXPECT_EQ(sweep.timestamp.size(), 24u) << sweep.timestamp;  // 2026-12-30T10:48:08.123Z
        EXPECT_EQ(sweep.timestamp.back(), 'Z');
        // A sweep never starts before its time; how late it may start is the machine's affair.
        EXPECT_GE(sweep.elapsed, 0.2 * static_cast<double>(k) - 0.0005) << "sweep " << k;
        // The timestamps share one fixed-width form, from year down to milliseconds, so comparing
        // them as strings compares them in time. Equal neighbours are accepted.
        if (k > 0) {
            EXPECT_GE(sweep.timestamp, csv.sweeps[k - 1].timestamp);
            EXPECT_GE(sweep.elapsed, csv.sweeps[k - 1].elapsed);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, RepeatedSweeps,
                         ::testing::Values(LibraryRow{"Simulator", {}},
                                           LibraryRow{"RecordingLibrary", kChatty}),
                         [](const auto& p) { return std::string(p.param.name); });

// The recording library names its calls on stderr, so counting those lines shows that three sweeps
// share a single session instead of opening one each.
TEST_F(CliRun, ASeriesInitializesConfiguresAndClosesOnce) {
    const CliResult run = RunCli({"fast", "--repeat", "3"}, kChatty);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Occurrences(run.err, "xemba: XEMBA_Initialize\n"), 1);
    EXPECT_EQ(Occurrences(run.err, "xemba: XEMBA_Configure\n"), 1);
    EXPECT_EQ(Occurrences(run.err, "xemba: XEMBA_Reset\n"), 1);
    EXPECT_EQ(Occurrences(run.err, "xemba: XEMBA_GetFastSweep\n"), 3);
    // The last sweep must come before the first reset. Positions in stderr stand for the order of
    // the calls.
    EXPECT_LT(run.err.rfind("xemba: XEMBA_GetFastSweep\n"), run.err.find("xemba: XEMBA_Reset\n"));
}

// The unit in the header changes from dbm to db for the level and the hold alike, and asking for
// one hold adds just that column. Column 0 of a row is the frequency, so the first point lies at 2
// MHz.
TEST_F(CliRun, TheGeneratorLogsLevelsInDecibels) {
    const CliResult run = RunCli({"tg", "--yes", "--repeat", "2", "--max-hold"}, kChatty);
    ASSERT_EQ(run.status, 0) << run.err;
    const LoggedCsv csv = ParseLoggedCsv(run.out);
    EXPECT_EQ(csv.columns, "timestamp_utc,elapsed_s,frequency_hz,level_db,max_hold_db");
    ASSERT_EQ(csv.sweeps.size(), 2u);
    EXPECT_EQ(csv.sweeps[1].rows.size(), 999u);
    EXPECT_EQ(csv.sweeps[1].rows.front().front(), 2e6);
}

// The recording library's sweeps differ from one to the next, and repeat in the same order in
// every run: the average of one run is checked against the sweeps of another.
TEST_F(CliRun, TheAverageIsTheMeanOfTheSweepsLinearPowers) {
    // Both runs need the same environment, since the second is judged by the sweeps of the first.
    const EnvironmentChanges varying = Chatty({{"CHATTY_XEMBA_VARYING", "1"}});
    const CliResult sweeps = RunCli({"slow", "--repeat", "3"}, varying);
    const CliResult average = RunCli({"slow", "--average", "3"}, varying);
    ASSERT_EQ(sweeps.status, 0) << sweeps.err;
    ASSERT_EQ(average.status, 0) << average.err;
    const LoggedCsv logged = ParseLoggedCsv(sweeps.out);
    const Csv averaged = ParseCsv(average.out);
    ASSERT_EQ(logged.sweeps.size(), 3u);
    // Stops here on a length mismatch, because the loop uses one index for the averaged points and
    // the logged rows.
    ASSERT_EQ(averaged.values.size(), logged.sweeps[0].rows.size());
    for (size_t k = 0; k < averaged.values.size(); ++k) {
        // Levels are turned into powers, averaged and turned back. For -10, -20 and -30 dBm the
        // powers 0.1, 0.01 and 0.001 average to 0.037, or about -14.3 dBm, where a mean of the
        // decibels would give -20.
        double power = 0.0;
        for (const LoggedSweep& sweep : logged.sweeps)
            power += std::pow(10.0, sweep.rows[k][1] / 10);
        EXPECT_NEAR(averaged.values[k], 10.0 * std::log10(power / 3), 1e-9) << "point " << k;
        EXPECT_EQ(averaged.x[k], logged.sweeps[0].rows[k][0]);
    }
    // The space before and the newline after pin the whole field, so average=30 would not match.
    EXPECT_NE(average.out.find(" average=3\n"), std::string::npos);
    // The sweeps do differ, so that the mean is not the first sweep's.
    EXPECT_NE(logged.sweeps[0].rows[0][1], logged.sweeps[1].rows[0][1]);
}

// Recomputes both holds from the level column of the same log, so no second run is needed.
TEST_F(CliRun, TheHoldsAreTheRunningExtremes) {
    const CliResult run = RunCli({"slow", "--repeat", "4", "--max-hold", "--min-hold"},
                                 Chatty({{"CHATTY_XEMBA_VARYING", "1"}}));
    ASSERT_EQ(run.status, 0) << run.err;
    const LoggedCsv csv = ParseLoggedCsv(run.out);
    EXPECT_EQ(csv.columns,
              "timestamp_utc,elapsed_s,frequency_hz,level_dbm,max_hold_dbm,min_hold_dbm");
    ASSERT_EQ(csv.sweeps.size(), 4u);
    for (size_t k = 0; k < csv.sweeps[0].rows.size(); ++k) {
        // Starting from the infinities lets the first sweep set both extremes, so its holds must
        // equal its own level.
        double highest = -INFINITY;
        double lowest = INFINITY;
        // The holds are checked after every sweep, not just at the end. Levels of -50, -40 and -60
        // must show maxima of -50, -40, -40 and minima of -50, -50, -60. Equality is exact because
        // a hold repeats a level already printed.
        for (const LoggedSweep& sweep : csv.sweeps) {
            const std::vector<double>& row = sweep.rows[k];
            highest = std::max(highest, row[1]);
            lowest = std::min(lowest, row[1]);
            ASSERT_EQ(row.size(), 4u);
            EXPECT_EQ(row[2], highest) << "point " << k;
            EXPECT_EQ(row[3], lowest) << "point " << k;
        }
        // The level has to vary at every point, or a hold column that merely copied the current
        // level would pass.
        EXPECT_LT(lowest, highest) << "point " << k;
    }
}

struct DestinationRow {
    const char* name;
    bool toFile;
};

// An interrupted series must end the same way on standard output and in a file, so one test body
// serves both.
class SignalMidSeries : public CliRun, public ::testing::WithParamInterface<DestinationRow> {};

// SIGINT arrives during the third sweep's acquisition, which is let finish.
TEST_P(SignalMidSeries, EndsWithTheWholeSweepsWrittenAndStatus130) {
    // Ten sweeps are asked for, so a series that ends at the third was ended by the signal and not
    // by its own count.
    std::vector<std::string> args{"slow", "--repeat", "10"};
    if (GetParam().toFile) args.insert(args.end(), {"--csv", Path("log.csv").string()});
    const CliResult run =
        RunCli(args, Chatty({{"CHATTY_XEMBA_SIGNAL_AT_SWEEP", "3"}, {"CHATTY_XEMBA_POINTS", "7"}}));
    // 130 is the shell's convention for a process ended by SIGINT: 128 plus signal number 2.
    EXPECT_EQ(run.status, 130) << run.err;
    const std::string text = GetParam().toFile ? ReadWholeFile(Path("log.csv")) : run.out;
    const LoggedCsv csv = ParseLoggedCsv(text);
    // Two sweeps were complete before the signal. Whether the third, still being acquired, reaches
    // the log is left open, but whatever is written must be whole: seven rows each and a final
    // newline.
    EXPECT_GE(csv.sweeps.size(), 2u);
    EXPECT_LE(csv.sweeps.size(), 3u);
    EXPECT_EQ(csv.points, 7u);
    for (const LoggedSweep& sweep : csv.sweeps) EXPECT_EQ(sweep.rows.size(), 7u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(Occurrences(run.err, "xemba: XEMBA_GetSlowSweep\n"), 3) << "no sweep after it";
    // The directory may hold just the log and the two captured streams, so a temporary file left
    // behind by the interrupted run fails here.
    if (GetParam().toFile) {
        EXPECT_EQ(NamesIn(Path("").string()),
                  (std::set<std::string>{"log.csv", "stderr", "stdout"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Destinations, SignalMidSeries,
                         ::testing::Values(DestinationRow{"StandardOutput", false},
                                           DestinationRow{"File", true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The third sweep fails, so the file must keep the two before it. The message has to name the call
// and its return code.
TEST_F(CliRun, ARefusedSweepEndsTheSeriesWithStatusOneAfterTheSweepsBefore) {
    const CliResult run = RunCli({"fast", "--repeat", "5", "--csv", Path("log.csv").string()},
                                 Chatty({{"CHATTY_XEMBA_REFUSE_AT_SWEEP", "3"}}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sweepdemo-cli: XEMBA_GetFastSweep returned -4"), std::string::npos)
        << run.err;
    EXPECT_EQ(ParseLoggedCsv(ReadWholeFile(Path("log.csv"))).sweeps.size(), 2u);
}

TEST_F(CliRun, AWaterfallIsWrittenForTheSeries) {
    // The CSV goes to /dev/null because the picture alone is examined.
    const CliResult run = RunCli(
        {"fast", "--repeat", "3", "--csv", "/dev/null", "--waterfall", Path("band.png").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture(QString::fromStdString(Path("band.png").string()));
    using namespace waterfall;
    // An image that fails to load is null and has size 0 by 0, so this also stops the test before
    // any pixel is read.
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    // The sweeps, not a blank plot: the carrier at 315 MHz is the top of the map in every band,
    // the floor at 390 MHz well below it.
    const int carrier = kPlotLeft + kPlotWidth * 15 / 100;
    // The plot is read as a linear axis from 300 to 400 MHz: 315 MHz lies 15 percent across and
    // 390 MHz 90 percent.
    const int floor = kPlotLeft + kPlotWidth * 90 / 100;
    // One row near the top, one in the middle and one near the bottom, each two pixels or more
    // inside the plot, so that each of the three sweeps is sampled.
    for (const int y : {kPlotTop + 2, kPlotTop + kPlotHeight / 2, kPlotTop + kPlotHeight - 2}) {
        // The peak is sought over 13 columns, since the carrier's brightest pixel may fall a
        // little beside the computed one.
        int brightest = 0;
        for (int x = carrier - 6; x <= carrier + 6; ++x) {
            brightest = std::max(brightest, qGreen(picture.pixel(x, y)));
        }
        // Green serves as the measure of level, with limits taken from the colour map itself. This
        // holds as long as green rises with level in that map.
        EXPECT_GE(brightest, qGreen(Colour(0.9).rgb())) << "row " << y;
        EXPECT_LT(qGreen(picture.pixel(floor, y)), qGreen(Colour(0.5).rgb())) << "row " << y;
    }
}

// A missing key or a value of another type gives an empty object, so the expectations that follow
// fail on their values instead of crashing.
QJsonObject JsonObjectAt(const QJsonObject& object, const char* key) {
    return object.value(QLatin1String(key)).toObject();
}

// Assembles each value from its bytes, whatever the byte order of the host. Bytes beyond the last
// full group of four are dropped, so callers check the size themselves.
std::vector<int32_t> LittleEndianInts(const std::string& bytes) {
    std::vector<int32_t> values(bytes.size() / 4);
    for (size_t n = 0; n < values.size(); ++n) {
        // Goes from the highest byte down: 01 02 00 00 gives 0x00000201, or 513. The cast to
        // unsigned char keeps a byte of 0x80 or more from sign-extending over the bits already
        // gathered.
        uint32_t bits = 0;
        for (int b = 3; b >= 0; --b)
            bits = bits << 8 | static_cast<unsigned char>(bytes[n * 4 + b]);
        values[n] = static_cast<int32_t>(bits);
    }
    return values;
}

// The expected datatype also selects how the test decodes the data file.
struct SigMFRow {
    const char* name;
    const char* mode;
    std::vector<std::string> datatype;  // the option, none for the default
    const char* expected;
};

class SigMF : public CliRun, public ::testing::WithParamInterface<SigMFRow> {};

// Here n counts single floats, not I/Q pairs. The bytes are copied in host order, which requires a
// little-endian host; memcpy avoids a misaligned or aliased read.
float LittleEndianFloat(const std::string& bytes, size_t n) {
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + 4 * n, sizeof value);
    return value;
}

TEST_P(SigMF, RecordsTheWholePacketInTheDatatypeAsked) {
    const SigMFRow& row = GetParam();
    std::vector<std::string> args = {"iq",    "--mode",    row.mode,  "--decimation",          "4",
                                     "--csv", "/dev/null", "--sigmf", Path("capture").string()};
    args.insert(args.end(), row.datatype.begin(), row.datatype.end());
    const CliResult run = RunCli(args, kChatty);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string data = ReadWholeFile(Path("capture.sigmf-data"));
    // 4096 pairs of two four-byte values make 32768 bytes. The check comes first because the loop
    // indexes the data without further bounds tests.
    ASSERT_EQ(data.size(), 4096u * 2 * 4);
    const bool integers = std::string(row.expected) == "ci32_le";
    const std::vector<int32_t> samples = LittleEndianInts(data);
    for (int32_t n = 0; n < 4096; ++n) {
        const auto k = static_cast<size_t>(2 * n);
        // Integers must arrive unchanged. Floats are scaled by 2^31, so 2^30 becomes 0.5; the
        // division is done in double and rounded to float once, and the exact comparison holds the
        // recording to the same rounding.
        if (integers) {
            ASSERT_EQ(samples[k], chatty::ISample(n)) << "sample " << n;
            ASSERT_EQ(samples[k + 1], chatty::QSample(n)) << "sample " << n;
        } else {
            ASSERT_EQ(LittleEndianFloat(data, k), static_cast<float>(chatty::ISample(n) / 0x1p31))
                << "sample " << n;
            ASSERT_EQ(LittleEndianFloat(data, k + 1),
                      static_cast<float>(chatty::QSample(n) / 0x1p31))
                << "sample " << n;
        }
    }

    const std::string metaText = ReadWholeFile(Path("capture.sigmf-meta"));
    QJsonParseError error{};
    const QJsonDocument meta = QJsonDocument::fromJson(QByteArray::fromStdString(metaText), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << metaText;
    const QJsonObject global = JsonObjectAt(meta.object(), "global");
    EXPECT_EQ(global.value("core:datatype").toString().toStdString(), row.expected);
    // The rate recorded is the one after decimation by 4, about 121527.78 samples per second, not
    // the packet's undecimated rate.
    EXPECT_EQ(global.value("core:sample_rate").toDouble(), 486111.1111 / 4);
    EXPECT_EQ(global.value("core:version").toString(), "1.0.0");
    // The path is resolved through symbolic links, so the metadata must name the real directory of
    // the library that was loaded.
    const std::string library = (fs::canonical(CHATTY_XEMBA_DIR) / "libxemba.so.1").string();
    EXPECT_EQ(global.value("core:hw").toString().toStdString(), "instrument library " + library);
    EXPECT_TRUE(global.value("core:recorder").toString().startsWith("sweepdemo-cli "));
    const QJsonArray captures = meta.object().value("captures").toArray();
    // Must hold before the first element is taken.
    ASSERT_EQ(captures.size(), 1);
    const QJsonObject capture = captures[0].toObject();
    // The default of -1 makes a missing key fail; toInt's usual default of 0 would look like the
    // right answer.
    EXPECT_EQ(capture.value("core:sample_start").toInt(-1), 0);
    EXPECT_EQ(capture.value("core:frequency").toDouble(), chatty::kActualCenterHz);
    EXPECT_EQ(capture.value("core:datetime").toString().size(), 24);
}

// The first row passes no datatype option and so fixes the default, cf32_le. The others ask for
// each datatype by name, in the two remaining modes.
INSTANTIATE_TEST_SUITE_P(
    Recordings, SigMF,
    ::testing::Values(SigMFRow{"raw_default", "raw", {}, "cf32_le"},
                      SigMFRow{"fm_floats", "fm", {"--sigmf-datatype", "cf32_le"}, "cf32_le"},
                      SigMFRow{"am_integers", "am", {"--sigmf-datatype", "ci32_le"}, "ci32_le"}),
    [](const auto& p) { return std::string(p.param.name); });

// On the simulator: the raw window shown is the packet's last 256 samples, and the center the
// recording names is the one the library reported.
TEST_F(CliRun, TheSimulatorsRecordingHoldsTheWindowTheCsvShows) {
    // Integers are asked for so that the recording can be compared with the CSV's values without
    // any scaling.
    const CliResult run =
        RunCli({"iq", "--center-mhz", "315", "--mode", "raw", "--csv", Path("raw.csv").string(),
                "--sigmf", Path("capture").string(), "--sigmf-datatype", "ci32_le"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Csv csv = ParseCsv(ReadWholeFile(Path("raw.csv")));
    const std::vector<int32_t> samples =
        LittleEndianInts(ReadWholeFile(Path("capture.sigmf-data")));
    // 8192 integers are 4096 I/Q pairs; both sizes are settled before the loop indexes into them.
    ASSERT_EQ(samples.size(), 8192u);
    ASSERT_EQ(csv.values.size(), 256u);
    // The window starts at pair 4096 - 256 = 3840. Row 0 is therefore integers 7680 and 7681, and
    // row 255 the last two, 8190 and 8191.
    for (size_t k = 0; k < 256; ++k) {
        EXPECT_EQ(csv.values[k], samples[2 * (3840 + k)]) << "row " << k;
        EXPECT_EQ(csv.third[k], samples[2 * (3840 + k) + 1]) << "row " << k;
    }
    const std::string shown = "I/Q Center Freq: Actual Center Frequency: ";
    const size_t at = run.err.find(shown);
    ASSERT_NE(at, std::string::npos) << run.err;
    // stod reads the number right after the label and ignores the text behind it.
    const double reported = std::stod(run.err.substr(at + shown.size()));
    const QJsonObject capture =
        QJsonDocument::fromJson(
            QByteArray::fromStdString(ReadWholeFile(Path("capture.sigmf-meta"))))
            .object()
            .value("captures")
            .toArray()[0]
            .toObject();
    EXPECT_NEAR(capture.value("core:frequency").toDouble(), reported, 1e-6);
    // A missing frequency reads as 0, which would agree with a reported center of 0, so zero is
    // ruled out separately.
    EXPECT_NE(capture.value("core:frequency").toDouble(), 0.0);
}

}  // namespace
