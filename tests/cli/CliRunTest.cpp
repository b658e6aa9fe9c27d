// sweepdemo-cli run as a user runs it, on the simulated analyzer, against the same document and
// view driven in this process on the same simulator.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "AnsweringUserInterface.h"
#include "CliOptions.h"
#include "CliRunFixture.h"
#include "CommandRouter.h"
#include "FullDisk.h"
#include "NamedRow.h"
#include "QtDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "resource.h"

namespace {

using rows::PrintTo;

// The view's picture as the runner's --png draws it.
QImage PictureOf(CSweepDemoView& view) {
    QImage image(641, 481, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtDC dc(painter);
    view.OnDraw(&dc);
    return image;
}

// The same measurement in this process: the document, on the presets but for `answers`.
class InProcess {
public:
    InProcess(const std::map<int, DialogAnswers>& answers, unsigned command)
        : m_ui(answers, false, stdin) {
        m_previous = UserInterface::Install(&m_ui);
        m_doc.AddView(&m_view);
        m_router.SetTargets({&m_doc});
        for (unsigned id :
             {unsigned{ID_COMMAND_INITIALIZE}, unsigned{ID_COMMAND_CONFIGURE}, command}) {
            EXPECT_TRUE(m_router.Execute(id)) << id;
        }
    }
    ~InProcess() {
        m_doc.RemoveView(&m_view);
        UserInterface::Install(m_previous);
    }
    InProcess(const InProcess&) = delete;
    InProcess& operator=(const InProcess&) = delete;

    CSweepDemoDoc& Doc() { return m_doc; }
    QImage Picture() { return PictureOf(m_view); }

private:
    AnsweringUserInterface m_ui;
    UserInterface* m_previous = nullptr;
    CSweepDemoDoc m_doc;
    CSweepDemoView m_view;
    CommandRouter m_router;
};

struct CommandRow {
    const char* name;
    std::vector<std::string> args;
    unsigned command;
    const char* headerPart;
};

class EachCommand : public CliRun, public ::testing::WithParamInterface<CommandRow> {};

TEST_P(EachCommand, WritesTheDocumentsTraceAsCsvAndTheViewsPictureAsPng) {
    const CommandRow& row = GetParam();
    std::vector<std::string> args = row.args;
    for (const char* a : {"--csv", "trace.csv", "--png", "trace.png"}) args.emplace_back(a);
    args[args.size() - 3] = Path("trace.csv").string();
    args[args.size() - 1] = Path("trace.png").string();
    const CliResult run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;

    InProcess same(std::get<CliOptions>(ParseCommandLine(row.args)).dialogs, row.command);
    const CSweepDemoDoc& doc = same.Doc();
    const Csv csv = ParseCsv(ReadWholeFile(Path("trace.csv")));
    ASSERT_TRUE(doc.m_bTraceValid);
    // Raw I/Q: the I half of the trace beside its Q half.
    const bool halves = doc.m_nTraceKind == TRACE_RAW_IQ;
    const int rows = halves ? doc.m_nTracePoints / 2 : doc.m_nTracePoints;
    ASSERT_EQ(csv.values.size(), static_cast<size_t>(rows));
    ASSERT_EQ(csv.third.size(), halves ? csv.values.size() : 0u);
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(csv.values[static_cast<size_t>(i)], doc.m_pTrace[i]) << "point " << i;
        if (halves) {
            ASSERT_EQ(csv.third[static_cast<size_t>(i)], doc.m_pTrace[rows + i]) << "point " << i;
        }
    }
    // The first column, frequency or time, in fixed notation and read back as the document's.
    std::istringstream lines(ReadWholeFile(Path("trace.csv")));
    int i = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#' || line.find('_') != std::string::npos) continue;
        const std::string first = line.substr(0, line.find(','));
        ASSERT_EQ(first.find_first_of("eE"), std::string::npos) << line;
        ASSERT_EQ(std::stod(first), doc.m_traceAxis.At(i)) << "point " << i;
        ++i;
    }
    EXPECT_EQ(i, rows);
    std::string header;
    for (const std::string& line : csv.header) header += line + "\n";
    EXPECT_NE(header.find(row.headerPart), std::string::npos) << header;
    EXPECT_NE(header.find("# result: " + doc.m_strResult), std::string::npos) << header;

    const QImage written(QString::fromStdString(Path("trace.png").string()));
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), same.Picture());
}

// The runner's file is the window's: the window's own measurement of the same settings saves as
// the runner's bytes, and the runner's file opens in a fresh window with the same picture.
TEST_P(EachCommand, ItsFileOpensInTheWindowAsTheWindowsOwnMeasurement) {
    std::vector<std::string> args = GetParam().args;
    args.emplace_back("--csv");
    args.emplace_back(Path("runner.csv").string());
    const CliResult run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string runner = ReadWholeFile(Path("runner.csv"));

    InProcess same(std::get<CliOptions>(ParseCommandLine(GetParam().args)).dialogs,
                   GetParam().command);
    std::string error;
    ASSERT_TRUE(same.Doc().OnSaveDocument(Path("window.csv").string(), error)) << error;
    EXPECT_EQ(ReadWholeFile(Path("window.csv")), runner);

    CSweepDemoDoc opened;
    CSweepDemoView view;
    opened.AddView(&view);
    ASSERT_TRUE(opened.OnOpenDocument(Path("runner.csv").string(), error)) << error;
    EXPECT_FALSE(opened.m_bInitialized);
    // The status line tells what was done to the analyzer, which a file does not.
    opened.m_strStatus = same.Doc().m_strStatus;
    EXPECT_EQ(PictureOf(view), same.Picture());
    opened.RemoveView(&view);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EachCommand,
    ::testing::Values(
        CommandRow{"Slow",
                   {"slow"},
                   ID_COMMAND_SLOWSWEEP,
                   "settings: center-mhz=315 span-khz=100 fft=1024 atten-db=10"},
        CommandRow{"Fast", {"fast"}, ID_COMMAND_FASTSWEEP, "center-mhz=350 span-mhz=100 fft=64"},
        CommandRow{"FastFullBand",
                   {"fast", "--center-mhz", "2200", "--span-mhz", "4400", "--fft", "256"},
                   ID_COMMAND_FASTSWEEP,
                   "center-mhz=2200 span-mhz=4400 fft=256"},
        CommandRow{
            "TrackingGenerator", {"tg", "--yes"}, ID_COMMAND_TGSWEEP, "frequency_hz,level_db\n"},
        CommandRow{"IQRaw",
                   {"iq"},
                   ID_COMMAND_SHOWRAWIQ,
                   "mode=raw\n# result: XEMBA_Configure returned 0\n# points: 256\ntime_s,i,q\n"},
        CommandRow{"IQFm", {"iq", "--mode", "fm"}, ID_COMMAND_IQFMDEMOD, "time_s,deviation_hz\n"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CliRun, TheOptionsReachTheDialogsAndTheFirstColumnIsTheFrequency) {
    const CliResult run = RunCli(
        {"slow", "--center-mhz", "100", "--span-khz", "200", "--fft", "4096", "--decimation", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Csv csv = ParseCsv(run.out);
    ASSERT_GT(csv.x.size(), 2u);
    EXPECT_DOUBLE_EQ(csv.x.front(), 99900000.0);
    EXPECT_DOUBLE_EQ(csv.x.back(), 100100000.0);
    EXPECT_NE(run.out.find("fft=4096"), std::string::npos);
    EXPECT_NE(run.out.find("decimation=4"), std::string::npos);
}

TEST_F(CliRun, TheGeneratorsFirstRowIs2MHzAndItsLast1000MHz) {
    const CliResult run = RunCli({"tg", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Csv csv = ParseCsv(run.out);
    ASSERT_EQ(csv.x.size(), 999u);
    EXPECT_EQ(csv.x.front(), 2e6);
    EXPECT_EQ(csv.x.back(), 1000e6);
}

// Below 150 MHz the upper mixer band's preselector leaves the device's stopband in the noise, so
// there the reading follows the generator's output: less output, less depth measured. The file
// says which level it was.
TEST_F(CliRun, TheGeneratorsLevelSetsHowDeepTheDeviceCanBeMeasured) {
    double belowTheBand[2] = {0.0, 0.0};
    const char* levels[2] = {"10", "70"};
    for (int n = 0; n < 2; ++n) {
        const CliResult run = RunCli({"tg", "--yes", "--tg-atten-db", levels[n]});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(std::string("# settings: tg-atten-db=") + levels[n] + " "),
                  std::string::npos)
            << run.out.substr(0, 300);
        const Csv csv = ParseCsv(run.out);
        ASSERT_EQ(csv.values.size(), 999u);
        // The median of 2 to 150 MHz.
        std::vector<double> low(csv.values.begin(), csv.values.begin() + 149);
        std::nth_element(low.begin(), low.begin() + 74, low.end());
        belowTheBand[n] = low[74];
    }
    EXPECT_LT(belowTheBand[0], belowTheBand[1] - 10.0);
}

struct RefusedLevelRow {
    const char* name;
    const char* level;
    const char* chattyCode;  // what the library answers the level; null for the simulator
    int status;
    const char* message;
};

class RefusedLevel : public CliRun, public ::testing::WithParamInterface<RefusedLevelRow> {};

// A level the dialog or the library refuses ends the run before the sweep, with nothing written.
TEST_P(RefusedLevel, EndsTheRunBeforeTheSweep) {
    const RefusedLevelRow& row = GetParam();
    EnvironmentChanges environment;
    if (row.chattyCode != nullptr) {
        environment = {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR},
                       {"CHATTY_XEMBA_TG_LEVEL_CODE", row.chattyCode}};
    }
    const CliResult run = RunCli(
        {"tg", "--yes", "--tg-atten-db", row.level, "--csv", Path("tg.csv").string()}, environment);
    EXPECT_EQ(run.status, row.status);
    EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("XEMBA_ProcTGSweep"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("tg.csv")));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedLevel,
    ::testing::Values(
        RefusedLevelRow{"AboveTheAttenuator", "71", nullptr, 2,
                        "--tg-atten-db: Please enter an integer between 0 and 70."},
        RefusedLevelRow{"AFraction", "12.5", nullptr, 2, "--tg-atten-db: Please enter an integer."},
        RefusedLevelRow{"ByTheLibrary", "20", "-4", 1, "XEMBA_SetTGFreqAtten returned -4"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CliRun, TheIQTimesFollowTheSampleRateAfterDecimation) {
    const CliResult run = RunCli({"iq", "--mode", "fm", "--decimation", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Csv csv = ParseCsv(run.out);
    ASSERT_EQ(csv.x.size(), 512u);
    const double sampleRate = 486111.1111 / 4;
    for (size_t k = 0; k < csv.x.size(); ++k) {
        ASSERT_DOUBLE_EQ(csv.x[k], static_cast<double>(3000 + k) / sampleRate) << "row " << k;
    }
}

// The FM trace is the negative of the offset, as --help says: a CW carrier 10 kHz above the
// center reads -10 kHz at every point, give or take the phase noise's jitter.
TEST_F(CliRun, AnFmTraceReadsACarrierAboveTheCenterAsNegative) {
    const CliResult help = RunCli({"--help"});
    EXPECT_NE(help.out.find("a carrier above the center\nreads negative"), std::string::npos);
    const CliResult run = RunCli({"iq", "--mode", "fm", "--center-mhz", "315"},
                                 {{"XEMBA_SIM_CARRIER_FREQUENCY_HZ", "315010000"},
                                  {"XEMBA_SIM_FM_DEVIATION_HZ", "0"},
                                  {"XEMBA_SIM_AM_DEPTH_PERCENT", "0"}});
    ASSERT_EQ(run.status, 0) << run.err;
    const Csv csv = ParseCsv(run.out);
    ASSERT_EQ(csv.values.size(), 512u);
    double meanHz = 0.0;
    for (double hz : csv.values) meanHz += hz / 512.0;
    EXPECT_NEAR(meanHz, -10e3, 50.0);
}

// The whole file, comment lines and number spellings included, as scripts have read it.
TEST_F(CliRun, TheCsvIsWrittenExactlyAsScriptsReadIt) {
    const CliResult run = RunCli({"slow"}, {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "# sweepdemo-cli slow\n"
              "# instrument library " +
                  (fs::canonical(CHATTY_XEMBA_DIR) / "libxemba.so.1").string() +
                  "\n"
                  "# settings: center-mhz=315 span-khz=100 fft=1024 atten-db=10 mixer=above150 "
                  "sensitivity=mid decimation=1\n"
                  "# result: XEMBA_GetSlowSweep returned 0. SweepSize = 10\n"
                  "# points: 10\n"
                  "frequency_hz,level_dbm\n"
                  "314950000,-100\n"
                  "314961111.1111111,-99\n"
                  "314972222.2222222,-98\n"
                  "314983333.3333333,-97\n"
                  "314994444.4444444,-96\n"
                  "315005555.5555556,-95\n"
                  "315016666.6666667,-94\n"
                  "315027777.7777778,-93\n"
                  "315038888.8888889,-92\n"
                  "315050000,-91\n");
}

// Simulated data is never taken for measured: the file says which library made it.
TEST_F(CliRun, TheCsvNamesTheInstrumentLibraryThatMeasured) {
    const CliResult run = RunCli({"slow"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string library = (fs::canonical(SIMULATOR_LIBRARY_DIR) / "libxemba.so.1").string();
    EXPECT_EQ(run.out.substr(0, run.out.find("# settings")),
              "# sweepdemo-cli slow\n# instrument library " + library + " (simulated analyzer)\n");
    const CliResult logged = RunCli({"slow", "--repeat", "1"});
    ASSERT_EQ(logged.status, 0) << logged.err;
    EXPECT_NE(logged.out.find("\n# instrument library " + library + " (simulated analyzer)\n"),
              std::string::npos);
}

// Qt's GUI library (and the fonts and graphics libraries it pulls in) only for a picture.
TEST_F(CliRun, LoadsQtsGuiLibraryOnlyForAPicture) {
    const CliResult csv = RunCli({"slow"}, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.err.find("file=libxemba.so.1"), std::string::npos) << csv.err.substr(0, 500);
    EXPECT_EQ(csv.err.find("libQt6Gui"), std::string::npos);
    const CliResult png =
        RunCli({"slow", "--png", Path("trace.png").string()}, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_NE(png.err.find("libQt6Gui"), std::string::npos);
}

// A program copied without its picture module still writes CSV, and refuses a picture up front.
// Under su, ssh or a CI job the user has no runtime folder; a picture needs none and says nothing
// of it. Qt's own folder for the case goes into the test's.
TEST_F(CliRun, APictureWithoutARuntimeFolderLeavesStandardErrorEmpty) {
    const CliResult png =
        RunCli({"slow", "--png", Path("trace.png").string(), "--csv", Path("trace.csv").string()},
               {{"XDG_RUNTIME_DIR", std::nullopt}, {"TMPDIR", m_dir.string()}});
    EXPECT_EQ(png.status, 0);
    EXPECT_EQ(png.err, "");
    EXPECT_TRUE(fs::exists(Path("trace.png")));
}

TEST_F(CliRun, WithoutItsPictureModuleAPictureIsRefusedBeforeMeasuring) {
    fs::create_directories(Path("bin"));
    fs::create_directories(Path("libexec"));
    const fs::path program = Path("bin") / "sweepdemo-cli";
    fs::copy_file(SWEEPDEMO_CLI_PATH, program);
    fs::copy_file(fs::path(SWEEPDEMO_CLI_PATH).parent_path().parent_path() / "libexec" /
                      "sweepdemo-instrument-host",
                  Path("libexec") / "sweepdemo-instrument-host");
    const EnvironmentChanges library = {{"LD_LIBRARY_PATH", SIMULATOR_LIBRARY_DIR}};
    const CliResult png =
        RunProgram(program.string(), {"slow", "--png", Path("x.png").string()}, Path(""), library);
    EXPECT_EQ(png.status, 1);
    EXPECT_NE(png.err.find("sweepdemo-cli: Cannot draw pictures: "), std::string::npos) << png.err;
    EXPECT_NE(png.err.find("sweepdemo-cli-pictures.so"), std::string::npos) << png.err;
    EXPECT_EQ(png.out, "");
    EXPECT_FALSE(fs::exists(Path("x.png")));
    const CliResult csv = RunProgram(program.string(), {"slow"}, Path(""), library);
    EXPECT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out.rfind("# sweepdemo-cli slow\n", 0), 0u);
}

TEST_F(CliRun, ASweepOfNoPointsIsAFailureThatSaysSo) {
    const CliResult run =
        RunCli({"fast"}, {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR}, {"CHATTY_XEMBA_POINTS", "0"}});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sweepdemo-cli: the analyzer delivered no points"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

// Without --yes the run waits at the two boxes that ask the user to act, not at the note.
TEST_F(CliRun, AnInteractiveGeneratorSweepWaitsAtEachUserAction) {
    const CliResult run = RunCli({"tg"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.err);
    std::string line;
    std::string previous;
    int prompts = 0;
    while (std::getline(lines, line)) {
        if (line == "Press Enter to continue.") {
            ++prompts;
            EXPECT_EQ(previous.rfind("USER ACTION: ", 0), 0u) << previous;
        }
        if (!line.empty() && line.front() != ' ') previous = line;
    }
    EXPECT_EQ(prompts, 2) << run.err;
}

TEST_F(CliRun, ARefusedValueExitsWithTheDialogsMessageAndWritesNothing) {
    const CliResult run =
        RunCli({"slow", "--center-mhz", "4399.01", "--csv", Path("trace.csv").string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--center-mhz: Please enter a number between 0.01 and 4399."),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(Path("trace.csv")));
    const CliResult text =
        RunCli({"iq", "--center-mhz", "abc", "--png", Path("trace.png").string()});
    EXPECT_EQ(text.status, 2);
    EXPECT_NE(text.err.find("Please enter a number."), std::string::npos) << text.err;
    EXPECT_FALSE(fs::exists(Path("trace.png")));
}

TEST_F(CliRun, AnUnwritableOutputIsAClearErrorWithStatusTwo) {
    for (const char* option : {"--csv", "--png", "--pdf"}) {
        const CliResult run = RunCli({"iq", option, "/nonexistent-dir/out"});
        EXPECT_EQ(run.status, 2) << option;
        EXPECT_NE(run.err.find("Cannot write /nonexistent-dir/out: No such file or directory\n"),
                  std::string::npos)
            << option << ": " << run.err;
    }
}

// Each output onto a full disk, fresh and over an existing file: no part of it is left, the
// old file stays byte for byte, and the message gives the system's reason.
using FullDiskRow = std::tuple<const char* /*option*/, bool /*existing*/, bool /*fullTmpfs*/>;

class OntoAFullDisk : public CliRun, public ::testing::WithParamInterface<FullDiskRow> {};

TEST_P(OntoAFullDisk, LeavesNothingButTheOldFileAndSaysWhy) {
    const auto [option, existing, onTmpfs] = GetParam();
    const fs::path folder = Path("disk");
    fs::create_directory(folder);
    std::optional<FullTmpfs> tmpfs;
    if (onTmpfs) {
        tmpfs.emplace(folder.string());
        if (!tmpfs->Problem().empty()) GTEST_SKIP() << tmpfs->Problem();
    }
    const fs::path out = folder / "out";
    const std::string old = "the old file\n";
    if (existing) std::ofstream(out) << old;
    if (tmpfs) tmpfs->Fill(false);
    const std::set<std::string> before = NamesIn(folder);

    CliResult run;
    {
        // Every output of a sweep is larger than this.
        const FileSizeLimit limit(onTmpfs ? RLIM_INFINITY : 1000);
        // The CSV that would go to standard output (a file here, under the same limit) is
        // thrown away: the picture is what meets the full disk.
        std::vector<std::string> args{"slow", option, out.string()};
        if (std::string_view(option) != "--csv") args.insert(args.end(), {"--csv", "/dev/null"});
        run = RunCli(args);
    }
    EXPECT_EQ(run.status, 1);
    const std::string message = "sweepdemo-cli: Cannot write " + out.string() + ": " +
                                (onTmpfs ? "No space left on device" : "File too large") + "\n";
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    EXPECT_EQ(NamesIn(folder), before);
    if (existing) {
        EXPECT_EQ(ReadWholeFile(out), old);
    }
}

INSTANTIATE_TEST_SUITE_P(Outputs, OntoAFullDisk,
                         ::testing::Combine(::testing::Values("--csv", "--png", "--pdf"),
                                            ::testing::Bool(), ::testing::Bool()),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param) + 2) +
                                    (std::get<1>(p.param) ? "_over_a_file" : "_fresh") +
                                    (std::get<2>(p.param) ? "_on_a_full_tmpfs"
                                                          : "_past_a_size_limit");
                         });

TEST_F(CliRun, StandardOutputByItsDeviceNameTakesAPicture) {
    const CliResult run = RunCli({"slow", "--png", "/dev/stdout"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind("\x89PNG", 0), 0u);
    EXPECT_EQ(run.err.find("PNG"), std::string::npos);
}

TEST_F(CliRun, ALibraryThatPrintsLeavesTheCsvOnStandardOutputClean) {
    const CliResult run = RunCli({"slow"}, {{"LD_LIBRARY_PATH", CHATTY_XEMBA_DIR}});
    ASSERT_EQ(run.status, 0) << run.err;
    // The library did chatter, on standard error now.
    EXPECT_NE(run.err.find("xemba: chatter on standard output\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.rfind("# sweepdemo-cli slow\n", 0), 0u) << run.out;
    const Csv csv = ParseCsv(run.out);
    EXPECT_EQ(csv.header.size(), 6u) << run.out;
    ASSERT_EQ(csv.values.size(), 10u) << run.out;  // the recording library's ten points
    for (size_t i = 0; i < csv.values.size(); ++i) {
        EXPECT_EQ(csv.values[i], -100.0 + static_cast<double>(i));
    }
}

TEST_F(CliRun, ARefusedMeasurementIsAFailureThatSaysWhyAndWritesNothing) {
    // The simulated analyzer refuses frequencies above 4.4 GHz.
    const CliResult run =
        RunCli({"fast", "--center-mhz", "5000", "--csv", Path("trace.csv").string(), "--png",
                Path("trace.png").string(), "--pdf", Path("trace.pdf").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("sweepdemo-cli: XEMBA_GetFastSweep"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" returned -4"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    for (const char* name : {"trace.csv", "trace.png", "trace.pdf"}) {
        EXPECT_FALSE(fs::exists(Path(name))) << name;
    }
}

// The waiting line is for a terminal only: a slow Initialize leaves nothing of it in a file.
TEST_F(CliRun, WaitingIsNotShownWhenStandardErrorIsAFile) {
    const CliResult run =
        RunCli({"slow", "--csv", Path("trace.csv").string()}, {{"XEMBA_SIM_INIT_TIME_S", "1"}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("Initializing the analyzer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find('\r'), std::string::npos) << run.err;
}

TEST_F(CliRun, WritesAPdfPageOfThePicturesSize) {
    const CliResult run = RunCli({"slow", "--pdf", Path("trace.pdf").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pdf = ReadWholeFile(Path("trace.pdf"));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // One point per device unit: the page is 641 x 481 points.
    EXPECT_NE(pdf.find("/MediaBox [0 0 641.000000 481.000000]"), std::string::npos);
}

TEST_F(CliRun, HelpAndBadCommandLinesBehaveAsUsersExpect) {
    const CliResult help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: sweepdemo-cli COMMAND"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;
    const CliResult unknown = RunCli({"slow", "--frobnicate", "1"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_NE(unknown.err.find("--frobnicate"), std::string::npos);
    EXPECT_NE(unknown.err.find("--help"), std::string::npos);
    EXPECT_TRUE(unknown.out.empty());
}

TEST_F(CliRun, LogsTheResultLineOfEachCallToStandardError) {
    const CliResult run = RunCli({"slow", "--log"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("XEMBA_Initialize returned 0\nXEMBA_Configure returned 0\n"
                           "XEMBA_GetSlowSweep returned 0. SweepSize = "),
              std::string::npos)
        << run.err;
}

struct OutputRow {
    const char* name;
    std::vector<std::string> outputs;  // file names, placed in the test's folder
    bool csvToFile;
};

// Names the case in the test list.
class CsvDestination : public CliRun, public ::testing::WithParamInterface<OutputRow> {};

TEST_P(CsvDestination, IsStandardOutputUnlessACsvFileIsNamed) {
    std::vector<std::string> args{"iq"};
    for (const std::string& output : GetParam().outputs) {
        args.push_back("--" + output.substr(output.rfind('.') + 1));
        args.push_back(Path(output.c_str()).string());
    }
    const CliResult run = RunCli(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string csv = GetParam().csvToFile ? ReadWholeFile(Path("trace.csv")) : run.out;
    EXPECT_EQ(csv.rfind("# sweepdemo-cli iq\n", 0), 0u) << csv.substr(0, 100);
    EXPECT_EQ(ParseCsv(csv).values.size(), 256u);  // one row per raw sample
    if (GetParam().csvToFile) {
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(run.err.find("# sweepdemo-cli"), std::string::npos) << run.err;
    for (const std::string& output : GetParam().outputs) {
        EXPECT_GT(fs::file_size(Path(output.c_str())), 0u) << output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CsvDestination,
    ::testing::Values(OutputRow{"Nothing", {}, false}, OutputRow{"Png", {"trace.png"}, false},
                      OutputRow{"Pdf", {"trace.pdf"}, false},
                      OutputRow{"PngAndPdf", {"trace.png", "trace.pdf"}, false},
                      OutputRow{"Csv", {"trace.csv"}, true},
                      OutputRow{"CsvAndPng", {"trace.png", "trace.csv"}, true},
                      OutputRow{"CsvPngAndPdf", {"trace.csv", "trace.png", "trace.pdf"}, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CliRun, ThePictureHoldsTheFrameBoxsFarEdges) {
    const CliResult run = RunCli({"slow", "--png", Path("trace.png").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const QImage picture = QImage(QString::fromStdString(Path("trace.png").string()))
                               .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(641, 481));
    // The box runs from (9, 79) to (640, 480); its colour is that of its first corner.
    const QRgb box = picture.pixel(9, 79);
    EXPECT_NE(box, picture.pixel(5, 75));
    for (int y = 79; y <= 480; ++y)
        ASSERT_EQ(picture.pixel(640, y), box) << "column 640, row " << y;
    for (int x = 10; x <= 640; ++x)
        ASSERT_EQ(picture.pixel(x, 480), box) << "row 480, column " << x;
}

TEST_F(CliRun, WritesFilesWhoseNamesAreNotValidUtf8) {
    const std::string stem = Path("m\xe4\xdf-\xff").string();  // Latin-1 bytes
    const CliResult run =
        RunCli({"iq", "--csv", stem + ".csv", "--png", stem + ".png", "--pdf=" + stem + ".pdf"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadWholeFile(stem + ".csv").rfind("# sweepdemo-cli iq\n", 0), 0u);
    EXPECT_EQ(ReadWholeFile(stem + ".png").substr(1, 3), "PNG");
    EXPECT_EQ(ReadWholeFile(stem + ".pdf").rfind("%PDF", 0), 0u);
}

struct LibraryRow {
    const char* name;
    const char* libraryFolder;  // first on the loader's path
    const char* ending;
};

// Names the case in the test list.
class VersionLine : public CliRun, public ::testing::WithParamInterface<LibraryRow> {};

TEST_P(VersionLine, NamesTheProgramAndTheInstrumentLibraryLoaded) {
    const fs::path library = fs::path(GetParam().libraryFolder) / "libxemba.so.1";
    const CliResult run = RunCli({"--version"}, {{"LD_LIBRARY_PATH", GetParam().libraryFolder}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "sweepdemo-cli 1.0.0.1, instrument library " +
                           (fs::canonical(library.parent_path()) / library.filename()).string() +
                           GetParam().ending + "\n");
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(Libraries, VersionLine,
                         ::testing::Values(LibraryRow{"Simulator", SIMULATOR_LIBRARY_DIR,
                                                      " (simulated analyzer)"},
                                           LibraryRow{"AnotherVendors", CHATTY_XEMBA_DIR, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The pictures are painted offscreen, also when the build lists the tests.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
