// Initialize, Reset, settings, determinism and the call log, through the C interface.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "NamedRow.h"
#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using rows::PrintTo;

using simtest::CaptureIQ;
using simtest::ReadFile;
using simtest::SetScenario;
using simtest::SlowSweep;
using simtest::Start;
using simtest::TempPath;

// The code each call that returns a status must give between Reset and the next Initialize; the
// two count functions have no status and give 0 instead.
constexpr int32_t kNotInitialized = -2;

// One result of each kind of measurement, held together so that two runs can be compared field by
// field.
struct Measurements {
    std::vector<double> slow;
    std::vector<double> fast;
    std::vector<int32_t> i;
    std::vector<int32_t> q;
    std::vector<double> tg;
};

// The order and number of calls are part of the result: a capture moves the simulated time on, so
// runs are comparable only when each makes these same calls straight after its own Start.
Measurements Measure() {
    Measurements run;
    run.slow = SlowSweep(314.95e6, 315.05e6, 1024);
    run.fast = simtest::FastSweep(300e6, 400e6, 64);
    simtest::IQPacket packet = CaptureIQ(315e6);
    run.i = packet.i;
    run.q = packet.q;
    run.tg.assign(1000, 0.0);
    EXPECT_EQ(XEMBA_ProcTGSweep(run.tg.data(), 1e6, 1e6, 1000, 0, 1.0, 0), 0);
    return run;
}

TEST(Determinism, SameSeedGivesTheSameData) {
    ASSERT_EQ(Start({{"SEED", "42"}}), 0);
    const Measurements first = Measure();
    // Starting again with the same seed takes the simulator back to its beginning. Without this
    // second Start the measurements would carry on from the first run and differ.
    ASSERT_EQ(Start({{"SEED", "42"}}), 0);
    const Measurements second = Measure();
    EXPECT_EQ(first.slow, second.slow);
    EXPECT_EQ(first.fast, second.fast);
    EXPECT_EQ(first.i, second.i);
    EXPECT_EQ(first.q, second.q);
    EXPECT_EQ(first.tg, second.tg);
    ASSERT_EQ(Start({{"SEED", "43"}}), 0);
    const Measurements other = Measure();
    EXPECT_NE(first.slow, other.slow);
    EXPECT_NE(first.i, other.i);
    EXPECT_NE(first.tg, other.tg);
}

// No Initialize comes between the captures, so the second continues where the first ended instead
// of replaying it.
TEST(Determinism, SuccessiveCapturesMoveOnInTime) {
    ASSERT_EQ(Start(), 0);
    const simtest::IQPacket first = CaptureIQ(315e6);
    const simtest::IQPacket second = CaptureIQ(315e6);
    EXPECT_NE(first.i, second.i);
}

// After Reset every operation is refused with -2 and writes nothing; the counts are 0.
TEST(Lifecycle, AfterResetEverythingIsRefused) {
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(XEMBA_Reset(), 0);
    EXPECT_EQ(XEMBA_Reset(), kNotInitialized);
    EXPECT_EQ(XEMBA_SetTGFreqAtten(0.0, 30), kNotInitialized);
    EXPECT_EQ(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0), kNotInitialized);
    EXPECT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 0);
    EXPECT_EQ(XEMBA_GetFastSweepCount(300e6, 400e6, 64), 0);
    // The 5.0 is a marker no refused call may overwrite. All three refused sweeps get this same
    // buffer, so the one comparison near the end covers them together.
    std::vector<double> trace(300, 5.0);
    int32_t points = 300;
    EXPECT_EQ(XEMBA_GetSlowSweep(trace.data(), 314.95e6, 315.05e6, &points, 1024, 16, 0, 0),
              kNotInitialized);
    EXPECT_EQ(points, 0);
    // The slow sweep has just set this to 0. Unless it is refilled, the check after the fast sweep
    // would pass even if that call left the count alone.
    points = 300;
    EXPECT_EQ(XEMBA_GetFastSweep(trace.data(), 300e6, 301e6, &points, 64, 0, 0), kNotInitialized);
    EXPECT_EQ(points, 0);
    const simtest::IQPacket packet = CaptureIQ(315e6);
    EXPECT_EQ(packet.code, kNotInitialized);
    EXPECT_EQ(packet.centerHz, 315e6);
    // CaptureIQ fills its buffers with zeros before the call, so zeros here mean that nothing was
    // written.
    EXPECT_EQ(packet.i, std::vector<int32_t>(4096, 0));
    EXPECT_EQ(XEMBA_ProcTGSweep(trace.data(), 1e6, 1e6, 300, 0, 1.0, 0), kNotInitialized);
    EXPECT_EQ(trace, std::vector<double>(300, 5.0));
    ASSERT_EQ(XEMBA_Initialize(), 0);
    // The same arguments counted 0 points a moment ago; 211 shows that Initialize alone brings the
    // session back after Reset.
    EXPECT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 211);
}

TEST(Lifecycle, InitializeTakesTheConfiguredTime) {
    // SetScenario rather than Start, so that the clock is read after the environment is set and
    // times Initialize alone. The 0.3 replaces the zero start-up time that SetScenario gives by
    // default.
    SetScenario({{"INIT_TIME_S", "0.3"}});
    const auto before = std::chrono::steady_clock::now();
    ASSERT_EQ(XEMBA_Initialize(), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(290));
}

// Both sweeps are the first after an Initialize, so their noise is identical and the levels can be
// compared exactly. The first has the defaults set explicitly; the second follows a Configure with
// 0 dB attenuation and sensitivity 2, which Initialize has to undo.
TEST(Lifecycle, InitializeRestoresTheFrontEndDefaults) {
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0), 0);
    const std::vector<double> atDefaults = SlowSweep(1000e6, 1001e6, 1024);
    ASSERT_EQ(XEMBA_Configure(0.0, 1, 2, 1, 0, 0, 0), 0);
    ASSERT_EQ(Start(), 0);
    EXPECT_EQ(SlowSweep(1000e6, 1001e6, 1024), atDefaults);
}

// A bad setting keeps the default, makes Initialize answer 1 and is explained in the call log.
TEST(Settings, BadValueKeepsTheDefaultAndIsLogged) {
    const std::string log = TempPath("log.txt");
    std::remove(log.c_str());
    ASSERT_EQ(Start({{"CARRIER_LEVEL_DBM", "loud"}, {"DUT_ORDER", "99"}, {"LOG", log}}), 1);
    const std::vector<double> levels = SlowSweep(314.95e6, 315.05e6, 1024);
    // With "loud" ignored the carrier stays at its default of 0 dBm at 315 MHz, which is the peak
    // of this sweep.
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), 0.0, 0.5);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("XEMBA_SIM_CARRIER_LEVEL_DBM: carrier_level_dbm = \"loud\": not a number"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("dut_order = \"99\": must lie between 1 and 10"), std::string::npos)
        << text;
    EXPECT_NE(text.find("XEMBA_Initialize() = 1"), std::string::npos) << text;
    // The environment belongs to the whole process. Clearing it before the file is deleted keeps a
    // later Initialize from logging to this path again.
    SetScenario();
    std::remove(log.c_str());
}

// Two of the five lines are bad, which makes the answer 1, yet the good lines still count: the
// peak is found at 1000 MHz, which only the file asks for. Its level is the environment's -40 dBm,
// not the file's -30.
TEST(Settings, FileIsReadAndTheEnvironmentWins) {
    const std::string config = TempPath("scenario.conf");
    const std::string log = TempPath("log.txt");
    std::remove(log.c_str());
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before Initialize reads it.
    std::ofstream(config) << "# a scenario\n"
                             "carrier_frequency_hz = 1000e6\n"
                             "carrier_level_dbm = -30   # weak\n"
                             "no equals sign here\n"
                             "colour = blue\n";
    ASSERT_EQ(Start({{"CONFIG", config}, {"CARRIER_LEVEL_DBM", "-40"}, {"LOG", log}}), 1);
    const std::vector<double> levels = SlowSweep(999.95e6, 1000.05e6, 1024);
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), -40.0, 0.5);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("line 4: not a key = value line"), std::string::npos) << text;
    EXPECT_NE(text.find("line 5: unknown setting \"colour\""), std::string::npos) << text;
    SetScenario();
    std::remove(config.c_str());
    std::remove(log.c_str());
}

TEST(Settings, MissingFileIsReported) {
    ASSERT_EQ(Start({{"CONFIG", TempPath("does-not-exist.conf")}}), 1);
}

// Runs Initialize on its own thread. A FIFO that blocked it would hang the suite, so after a
// generous wait the FIFO is opened from this side to let the call go, and the test fails.
int32_t InitializeUnblocked(const std::string& fifoToRelease) {
    // The async policy is needed for a real thread; a deferred call would run only inside wait, on
    // this thread, with nobody left to release it.
    std::future<int32_t> code = std::async(std::launch::async, [] { return XEMBA_Initialize(); });
    if (code.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        ADD_FAILURE() << "Initialize blocked on " << fifoToRelease;
        // On Linux, opening a FIFO for both reading and writing does not wait for a peer and
        // supplies both ends, so an open blocked in either direction returns. Giving up without
        // this would still hang, because the future's destructor waits for the thread.
        const int fd = ::open(fifoToRelease.c_str(), O_RDWR | O_NONBLOCK);
        // The descriptor stays open until the call has returned, so that the blocked open finds
        // its peer.
        code.wait();
        ::close(fd);
    }
    return code.get();
}

// The path comes from a function because it can be made only while the test runs: TempPath uses
// the running test's name, and there is none when the rows are registered.
struct UnfitSettingsFile {
    const char* name;                   // the row's test name
    std::function<std::string()> make;  // returns the path to name in XEMBA_SIM_CONFIG
    const char* reason;
};

class SettingsFileRefused : public testing::TestWithParam<UnfitSettingsFile> {};

// Only a regular file of a settings file's size is read; anything else is refused at once with
// its reason in the call log, and Initialize answers 1 with the defaults in force.
TEST_P(SettingsFileRefused, WithTheReasonLoggedAndCodeOne) {
    const UnfitSettingsFile c = GetParam();
    const std::string log = TempPath("log.txt");
    std::remove(log.c_str());
    const std::string path = c.make();
    // Only the environment is set here; Initialize goes through InitializeUnblocked, since opening
    // the FIFO row's path could block.
    SetScenario({{"CONFIG", path}, {"LOG", log}});
    EXPECT_EQ(InitializeUnblocked(path), 1);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("# ignored XEMBA_SIM_CONFIG: \"" + path + "\": " + c.reason),
              std::string::npos)
        << text;
    // A count of 211 instead of 0 shows that the session started despite the code 1.
    EXPECT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 211);
    SetScenario();
    std::remove(log.c_str());
    // Paths under /dev/ belong to the system and must stay. The others were made by the row, and
    // remove takes a file, a FIFO or an empty folder alike.
    if (path.rfind("/dev/", 0) != 0) {
        std::filesystem::remove(path);
    }
}

INSTANTIATE_TEST_SUITE_P(
    NotASettingsFile, SettingsFileRefused,
    testing::Values(UnfitSettingsFile{"device", [] { return std::string("/dev/zero"); },
                                      "not a regular file"},
                    UnfitSettingsFile{"fifo",
                                      [] {
                                          const std::string path = TempPath("settings.fifo");
                                          // mkfifo fails if the path exists, so a leftover has to
                                          // go first.
                                          std::remove(path.c_str());
                                          // EXPECT, not ASSERT: a fatal assertion returns without
                                          // a value, which a function returning a string cannot
                                          // do.
                                          EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
                                          return path;
                                      },
                                      "not a regular file"},
                    UnfitSettingsFile{"folder",
                                      [] {
                                          const std::string path = TempPath("settings.d");
                                          std::filesystem::create_directories(path);
                                          return path;
                                      },
                                      "not a regular file"},
                    UnfitSettingsFile{"sparse2GBfile",
                                      [] {
                                          const std::string path = TempPath("huge.conf");
                                          std::ofstream(path) << "carrier_level_dbm = -20\n";
                                          // Extends the file to 2,000,000,000 bytes without
                                          // writing them. Its one line is a valid setting, so the
                                          // size is the only ground for refusal.
                                          std::filesystem::resize_file(path, 2000000000ULL);
                                          return path;
                                      },
                                      "larger than 1048576 bytes"}),
    [](const testing::TestParamInfo<UnfitSettingsFile>& row) {
        // GoogleTest accepts only letters, digits and underscores here, and each name must be
        // unique within the suite.
        return std::string(row.param.name);
    });

// A settings file of exactly the limit is still read.
TEST(Settings, FileAtTheSizeLimitIsRead) {
    const std::string config = TempPath("full.conf");
    std::string text = "carrier_level_dbm = -20\n";
    // 1 << 20 is 1048576, the limit quoted in the refusal. The setting takes 24 bytes, and the
    // other 1048552 form one long comment line.
    text.resize(1 << 20, '#');
    std::ofstream(config) << text;
    ASSERT_EQ(Start({{"CONFIG", config}}), 0);
    const std::vector<double> levels = SlowSweep(314.95e6, 315.05e6, 1024);
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), -20.0, 0.5);
    SetScenario();
    std::remove(config.c_str());
}

// A call log named on a FIFO is refused whether or not something reads it, and nothing is
// written into it; Initialize neither blocks nor fails to start the session.
TEST(CallLog, FifoIsRefusedWithoutBlocking) {
    const std::string fifo = TempPath("calls.fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SetScenario({{"LOG", fifo}});
    // Nothing reads the FIFO yet, the case in which a plain open for writing would wait.
    EXPECT_EQ(InitializeUnblocked(fifo), 1);
    // Non-blocking, so this open succeeds without a writer. With a reader present an open for
    // writing would succeed, so the second Initialize has to refuse the FIFO for what it is.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(InitializeUnblocked(fifo), 1);
    EXPECT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 211);
    char byte = 0;
    // 0 means no writer and -1 an empty pipe with a writer; a result of 1 would mean that
    // something had been logged into it.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    SetScenario();
    std::remove(fifo.c_str());
}

// The whole log is compared, so each call made here, refused ones included, needs its line below
// in the same order. The sweep's capacity is the count passed in and the value after the arrow the
// count handed back; the sweep time is matched to its last digit.
TEST(CallLog, EveryCallIsOneLineWithArgumentsAndResult) {
    const std::string log = TempPath("calls.txt");
    std::remove(log.c_str());
    ASSERT_EQ(Start({{"LOG", log}}), 0);
    ASSERT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 211);
    std::vector<double> trace(211);
    int32_t points = 211;
    ASSERT_EQ(XEMBA_GetSlowSweep(trace.data(), 314.95e6, 315.05e6, &points, 1024, 16, 0, 0), 0);
    ASSERT_EQ(XEMBA_GetFastSweepCount(1.0, 0.0, 64), 0);
    double centerHz = 315e6;
    ASSERT_EQ(XEMBA_GetIQDataPacket(nullptr, nullptr, &centerHz, 4096, 0), -3);
    ASSERT_EQ(XEMBA_Reset(), 0);
    const std::string expected =
        "XEMBA_Initialize() = 0 (ok)\n"
        "XEMBA_GetSlowSweepCount(startHz=314950000, stopHz=315050000, fftSize=1024, "
        "reserved=0) = 211\n"
        "XEMBA_GetSlowSweep(trace=buffer, startHz=314950000, stopHz=315050000, "
        "pointCount=buffer, capacity=211, fftSize=1024, averages=16, reserved1=0, reserved2=0) "
        "= 0 (ok) pointCount->211 sweepTimeS->0.033904228572198956\n"
        "XEMBA_GetFastSweepCount(startHz=1, stopHz=0, fftSize=64) = 0 (bad frequency)\n"
        "XEMBA_GetIQDataPacket(iSamples=null, qSamples=null, centerHz=buffer, "
        "requestedHz=315000000, sampleCount=4096, reserved=0) = -3 (null pointer)\n"
        "XEMBA_Reset() = 0 (ok)\n";
    EXPECT_EQ(ReadFile(log), expected);
    SetScenario();
    std::remove(log.c_str());
}

}  // namespace
