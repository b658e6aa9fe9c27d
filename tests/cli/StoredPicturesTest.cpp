// sweepdemo-cli waterfall LOG and chart LOG: stored logs drawn, the same from a CSV and from a
// database, within a window of times, and refused with the reason when damaged.
#include <QImage>
#include <fstream>

#include "ChartLayout.h"
#include "ChartPicture.h"
#include "CliRunFixture.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "StoredLogs.h"
#include "TraceChart.h"
#include "Waterfall.h"

namespace {

using rows::PrintTo;

// Runs the command-line program on made-up logs and checks the pictures and messages it leaves in
// the test's directory. A test writes a log, either through Store or as literal text, calls RunCli
// with a drawing command, and then compares the exit status, the error text and the files.
// Pictures are judged against one drawn another way: from the other storage format, from a log cut
// down beforehand, from the drawing code called directly, or beside a live series. The refusal
// tests share one parameterised body fed by a table of damaged or unsuitable logs.
class StoredPictures : public CliRun {
protected:
    // The band as a CSV and as a database; their paths.
    std::pair<std::string, std::string> Store(const stored::Run& run, const char* name) const {
        const std::string csv = Path(name).string() + ".csv";
        const std::string db = Path(name).string() + ".db";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a command opens the file.
        std::ofstream(csv) << stored::LongCsv(run, true);
        stored::WriteDatabase(db, run);
        return {csv, db};
    }
    // A file that is missing or cannot be decoded gives a null image rather than an error, so a
    // test that compares two loaded pictures needs a size check as well.
    QImage Image(const std::string& path) const { return QImage(QString::fromStdString(path)); }
};

TEST_F(StoredPictures, AWaterfallIsTheSameFromTheCsvAndTheDatabaseAndShowsTheSweeps) {
    const stored::Run run = stored::Band(40, 512);
    const auto [csv, db] = Store(run, "band");
    for (const auto& [log, picture] : {std::pair{csv, "csv.png"}, std::pair{db, "db.png"}}) {
        const CliResult drawn = RunCli({"waterfall", log, "--png", Path(picture).string()});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
    }
    const QImage fromCsv = Image(Path("csv.png").string());
    using namespace waterfall;
    // Two null images compare equal, so without this check the comparison below would pass when
    // neither picture could be loaded.
    ASSERT_EQ(fromCsv.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(fromCsv, Image(Path("db.png").string()));
    // The carrier at point 128 of 512 rises a decibel a sweep: the last band holds the top of
    // the map, the first one lower; the floor stays near the bottom.
    const int carrier = kPlotLeft + kPlotWidth * 128 / 512;
    EXPECT_EQ(fromCsv.pixel(carrier, kPlotTop + kPlotHeight - 3), Colour(1.0).rgb());
    EXPECT_NE(fromCsv.pixel(carrier, kPlotTop + 3), Colour(1.0).rgb());
    // Green serves as the measure of height on the map, as it is 0x01 at the low end and 0xe7 at
    // the high end. The column at three quarters of the width is well away from the carrier.
    EXPECT_LT(qGreen(fromCsv.pixel(kPlotLeft + kPlotWidth * 3 / 4, kPlotTop + kPlotHeight / 2)),
              qGreen(Colour(0.3).rgb()));
}

TEST_F(StoredPictures, AWindowOfTimesDrawsOnlyItsSweeps) {
    const stored::Run run = stored::Band(60, 64);
    const auto [csv, db] = Store(run, "band");
    stored::Run inside = run;
    // The range is half open, so sweeps 10 to 19 remain. The rest of the run is kept as it was,
    // and the picture of this shorter log is what each window must reproduce. A colour scale or
    // time axis taken from all sixty sweeps would make the two differ.
    inside.sweeps.assign(run.sweeps.begin() + 10, run.sweeps.begin() + 20);
    const auto [insideCsv, insideDb] = Store(inside, "inside");
    ASSERT_EQ(RunCli({"waterfall", insideCsv, "--png", Path("expected.png").string()}).status, 0);
    // One window is given in elapsed seconds and the other in UTC times; both must select the same
    // ten sweeps.
    const std::vector<std::vector<std::string>> windows = {
        {csv, "--from", "10", "--to", "19.5"},
        {db, "--from", "2027-01-03T10:48:18", "--to", "2027-01-03T10:48:27"}};
    for (const std::vector<std::string>& window : windows) {
        std::vector<std::string> args = {"waterfall"};
        args.insert(args.end(), window.begin(), window.end());
        args.insert(args.end(), {"--png", Path("window.png").string()});
        const CliResult drawn = RunCli(args);
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(Image(Path("window.png").string()), Image(Path("expected.png").string()))
            << window.front();
    }
}

TEST_F(StoredPictures, AChartIsTheLastSweepWithItsMaxHoldLabelledAsTheLayoutSays) {
    const stored::Run run = stored::Band(12, 101, "level_db");
    const auto [csv, db] = Store(run, "band");
    for (const auto& [log, picture] : {std::pair{csv, "csv.png"}, std::pair{db, "db.png"}}) {
        // Both passes write chart.svg and chart.pdf under the same names, so the checks on them
        // further down read the files of the database pass. Only the PNG files are kept apart.
        const CliResult drawn =
            RunCli({"chart", log, "--png", Path(picture).string(), "--svg",
                    Path("chart.svg").string(), "--pdf", Path("chart.pdf").string()});
        ASSERT_EQ(drawn.status, 0) << drawn.err;
    }
    // The picture is the chart of the last sweep and the hold of all twelve.
    LastSweepHold expected;
    std::vector<std::vector<double>> levels;
    for (const stored::Sweep& sweep : run.sweeps) {
        const std::vector<double> sweepLevels(sweep.levels.begin(), sweep.levels.end());
        expected.Add(sweep.startHz, sweep.stopHz, sweepLevels);
    }
    // The images are compared whole, so the command has to recover the settings text and the level
    // column's name from the log; a difference in either that reaches the drawing fails the test.
    const ChartTrace trace = expected.Chart("fast: " + run.settings, "level_db");
    EXPECT_EQ(Image(Path("csv.png").string()), DrawChart(trace));
    EXPECT_EQ(Image(Path("db.png").string()), DrawChart(trace));
    const chart::Layout layout = chart::LayOut(trace);
    std::vector<std::string> xLabels;
    for (const chart::Tick& tick : layout.xTicks) xLabels.push_back(tick.label);
    // The 101 points run from 300 to 400 MHz in steps of 1 MHz, which is why point 25 is labelled
    // 325 MHz below.
    EXPECT_EQ(xLabels, (std::vector<std::string>{"300", "320", "340", "360", "380", "400"}));
    EXPECT_EQ(layout.yTitle, "Level (dB)");
    ASSERT_TRUE(layout.peak);
    // The carrier at point 25 of the last sweep: -20 + 11 dB.
    EXPECT_EQ(layout.peak->label, "Peak: 325 MHz, -9.00 dB");
    // With a start position of 0, rfind can match only at the very beginning, so this tests for a
    // prefix without searching the whole file.
    EXPECT_EQ(ReadWholeFile(Path("chart.svg")).rfind("<?xml", 0), 0u);
    EXPECT_EQ(ReadWholeFile(Path("chart.pdf")).rfind("%PDF-", 0), 0u);
}

// The live chart is drawn from the sweeps as they are taken and the stored one from the CSV of the
// same run, so the log must keep everything that the chart shows.
TEST_F(StoredPictures, TheChartBesideASeriesIsTheChartOfItsStoredLog) {
    const CliResult logged =
        RunCli({"fast", "--repeat", "3", "--csv", Path("band.csv").string(), "--chart",
                Path("live.png").string(), "--waterfall", Path("live-waterfall.png").string()});
    ASSERT_EQ(logged.status, 0) << logged.err;
    const CliResult drawn =
        RunCli({"chart", Path("band.csv").string(), "--png", Path("stored.png").string()});
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(Image(Path("live.png").string()), Image(Path("stored.png").string()));
    EXPECT_EQ(Image(Path("live.png").string()).size(), QSize(chart::kWidth, chart::kHeight));
    const CliResult single =
        RunCli({"slow", "--csv", Path("slow.csv").string(), "--chart", Path("slow.svg").string()});
    ASSERT_EQ(single.status, 0) << single.err;
    const CliResult again =
        RunCli({"chart", Path("slow.csv").string(), "--svg", Path("again.svg").string()});
    ASSERT_EQ(again.status, 0) << again.err;
    // SVG is text and is compared byte for byte, so a drawing time or an output path written into
    // it would break this.
    EXPECT_EQ(ReadWholeFile(Path("slow.svg")), ReadWholeFile(Path("again.svg")));
}

struct RefusalRow {
    const char* name;
    const char* log;      // the file's text
    const char* command;  // waterfall or chart
    // Options added after the --png pair, such as the window of times.
    std::vector<std::string> more;
    // Must contain LOG, because replacing at a position that was not found throws
    // std::out_of_range. Only the first occurrence is replaced.
    const char* message;  // after "sweepdemo-cli: ", with LOG for the log's path
};

class RefusedLogs : public StoredPictures, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(RefusedLogs, EndWithStatusOneTheReasonAndNoPicture) {
    const std::string log = Path("log.csv").string();
    std::ofstream(log) << GetParam().log;
    std::vector<std::string> args = {GetParam().command, log, "--png", Path("p.png").string()};
    args.insert(args.end(), GetParam().more.begin(), GetParam().more.end());
    const CliResult run = RunCli(args);
    EXPECT_EQ(run.status, 1);
    std::string message = GetParam().message;
    message.replace(message.find("LOG"), 3, log);
    // The newline is part of the text sought, so the message must end there with nothing added to
    // it.
    EXPECT_NE(run.err.find("sweepdemo-cli: " + message + "\n"), std::string::npos) << run.err;
    // The whole listing is compared, so an empty, partial or temporary picture left behind fails
    // the test too.
    EXPECT_EQ(NamesIn(m_dir.string()), (std::set<std::string>{"log.csv", "stderr", "stdout"}));
}

// Two sweeps of two points, one row a point, at 0 and 1 s elapsed on 2027-01-03. The refusal rows
// depend on these times: --from 5 starts after both sweeps and --to 2027-01-02 ends before both,
// so neither window holds anything.
constexpr const char* kTwoSweeps =
    "# points: 2\ntimestamp_utc,elapsed_s,frequency_hz,level_dbm\n"
    "2027-01-03T10:48:08.123Z,0.000,1,2\n2027-01-03T10:48:08.123Z,0.000,2,2\n"
    "2027-01-03T10:48:09.123Z,1.000,1,2\n2027-01-03T10:48:09.123Z,1.000,2,2\n";

INSTANTIATE_TEST_SUITE_P(
    StoredPictures, RefusedLogs,
    ::testing::Values(
        RefusalRow{"damaged_row",
                   "frequency_hz,level_dbm\n1,2\n2,x\n",
                   "chart",
                   {},
                   "Cannot read LOG: line 3: the value 'x' is not a number"},
        RefusalRow{
            "not_ours",
            "name,age\n",
            "waterfall",
            {},
            "Cannot read LOG: line 1: not a sweepdemo-cli log: 'name,age' is no header of ours"},
        RefusalRow{"one_trace_as_waterfall",
                   "frequency_hz,level_dbm\n1,2\n",
                   "waterfall",
                   {},
                   "Cannot draw LOG as a waterfall: it holds no logged series"},
        RefusalRow{"no_sweep_in_window",
                   kTwoSweeps,
                   "waterfall",
                   {"--from", "5"},
                   "Cannot draw LOG as a waterfall: it holds no sweep between the times asked"},
        RefusalRow{"no_trace_in_window",
                   kTwoSweeps,
                   "chart",
                   {"--to", "2027-01-02"},
                   "Cannot draw LOG as a chart: it holds no trace between the times asked"}),
    [](const auto& p) { return std::string(p.param.name); });

// The second case reaches the log through a symbolic link, which a comparison of the path texts
// would miss. The status is 2 here, against 1 for a log that cannot be read or drawn, and the
// log's text is read back after each run to show that it was not touched.
TEST_F(StoredPictures, APictureIsNeverWrittenOverTheLog) {
    const std::string log = Path("log.csv").string();
    std::ofstream(log) << kTwoSweeps;
    fs::create_symlink(log, Path("link.png"));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"waterfall", log, "--png", log},
          std::vector<std::string>{"chart", log, "--svg", Path("link.png").string()}}) {
        const CliResult run = RunCli(args);
        EXPECT_EQ(run.status, 2) << args.front();
        EXPECT_NE(run.err.find("is the log to draw, not a picture to write"), std::string::npos)
            << run.err;
        EXPECT_EQ(ReadWholeFile(log), kTwoSweeps);
    }
}

TEST_F(StoredPictures, APictureThatCannotBeWrittenSaysWhy) {
    const std::string log = Path("log.csv").string();
    std::ofstream(log) << kTwoSweeps;
    // The directory does not exist while the log is a good one, so the failure can come only from
    // writing the picture, and the system's own reason has to appear in the message.
    const std::string picture = Path("missing/w.png").string();
    const CliResult run = RunCli({"waterfall", log, "--png", picture});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(
        run.err.find("sweepdemo-cli: Cannot write " + picture + ": No such file or directory"),
        std::string::npos)
        << run.err;
}

}  // namespace
