// SIGINT, SIGTERM and SIGHUP end a program by its own path, or at once where they must, and a
// file being written stays whole: the runner, held inside its file's final sync, and signalled
// there, as a process of its own and as process 1 of a new pid namespace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>

#include "FullDisk.h"
#include "NamedRow.h"
#include "ScratchFolder.h"
#include "SpawnedProgram.h"
#include "TerminationSignals.h"
#include "WholeFile.h"

namespace {

using rows::PrintTo;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kOld = "the old file\n";
// Runs the rest of a command line as process 1 of a new pid namespace; a runner left behind by a
// failed test is killed with the test's unshare.
const std::vector<std::string> kAsProcessOne{"/usr/bin/unshare", "--pid", "--fork", "--kill-child"};

// ---- In this process ----

struct SignalRow {
    const char* name;
    bool ignoredBefore;        // the program was started with the first signal ignored
    std::vector<int> signals;  // raised one after the other
    int status;                // the exit status
};

class Signals : public ::testing::TestWithParam<SignalRow> {};

// The program ends by its own path with status TerminationSignal(), unless a signal ends it
// first.
TEST_P(Signals, AreRecordedOnceAndEndTheProgramTheSecondTime) {
    const SignalRow& row = GetParam();
    EXPECT_EXIT(
        {
            // As the program starts from a shell, whatever the tests were started with.
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
            if (row.ignoredBefore) std::signal(row.signals.front(), SIG_IGN);
            InstallTerminationHandlers();
            for (const int signal : row.signals) std::raise(signal);
            _exit(TerminationSignal());
        },
        ::testing::ExitedWithCode(row.status), "");
}

INSTANTIATE_TEST_SUITE_P(
    TerminationSignals, Signals,
    ::testing::Values(SignalRow{"none", false, {}, 0},
                      SignalRow{"interrupt_recorded", false, {SIGINT}, SIGINT},
                      SignalRow{"terminate_recorded", false, {SIGTERM}, SIGTERM},
                      SignalRow{"hang_up_recorded", false, {SIGHUP}, SIGHUP},
                      SignalRow{"a_second_ends_at_once", false, {SIGTERM, SIGINT}, 128 + SIGINT},
                      SignalRow{"an_ignored_one_stays_ignored", true, {SIGHUP}, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// Once a write has put its file in place, nothing of it is left for a signal to remove: the
// signal is recorded as any other, and the file stays.
TEST(TerminationSignals, ASignalAfterAWriteIsRecordedNotFatal) {
    const fs::path path = fs::path(::testing::TempDir()) /
                          ("termination-after-write-" + std::to_string(getpid()) + ".dat");
    EXPECT_EXIT(
        {
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
            InstallTerminationHandlers();
            std::string error;
            if (!WriteWholeFile(path, std::string_view("written"), error)) _exit(1);
            std::raise(SIGTERM);
            std::ifstream file(path);
            const std::string content((std::istreambuf_iterator<char>(file)), {});
            _exit(content == "written" ? TerminationSignal() : 2);
        },
        ::testing::ExitedWithCode(SIGTERM), "");
    fs::remove(path);
}

// The first signal only asks the program to end: a call it interrupts goes on, so a read that
// waits for input is not cut short with EINTR.
TEST(TerminationSignals, AReadWaitingForInputOutlastsTheFirstSignal) {
    EXPECT_EXIT(
        {
            for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, SIG_DFL);
            InstallTerminationHandlers();
            int pipeEnds[2];
            if (pipe(pipeEnds) != 0) _exit(3);
            const pthread_t reader = pthread_self();
            const std::string readerCall =
                "/proc/self/task/" + std::to_string(gettid()) + "/syscall";
            std::thread signaller([&] {
                // Once the reader waits inside read(), signal it; once the handler has run, give
                // it its byte.
                for (int tries = 0;; ++tries) {
                    std::ifstream call(readerCall);
                    long number = -1;
                    if (call >> number && number == SYS_read) break;
                    if (tries == 100000) _exit(4);
                    std::this_thread::sleep_for(100us);
                }
                pthread_kill(reader, SIGTERM);
                while (TerminationSignal() == 0) std::this_thread::sleep_for(100us);
                if (write(pipeEnds[1], "x", 1) != 1) _exit(5);
            });
            char byte = 0;
            const ssize_t got = read(pipeEnds[0], &byte, 1);
            const int status = got == 1 && byte == 'x' ? TerminationSignal() : 6;
            signaller.join();
            _exit(status);
        },
        ::testing::ExitedWithCode(SIGTERM), "");
}

// ---- The runner ----

std::string Text(int waitStatus) {
    if (WIFEXITED(waitStatus)) return "exited with " + std::to_string(WEXITSTATUS(waitStatus));
    if (WIFSIGNALED(waitStatus)) return std::string("killed by ") + strsignal(WTERMSIG(waitStatus));
    return "status " + std::to_string(waitStatus);
}

// The one process whose parent is `parent`, or 0.
pid_t ChildOf(pid_t parent) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t ppid = 0;
        if (fields >> state >> ppid && ppid == parent) {
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
        }
    }
    return 0;
}

// Whether `pid` has a handler installed for `signal`.
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigCgt:", 0) == 0) {
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

class Runner : public ScratchFolderTest {
protected:
    Runner() : ScratchFolderTest("termination") {}

    void SetUp() override {
        ScratchFolderTest::SetUp();
        fs::create_directories(Folder());
        fs::create_directories(Scratch());
    }

    // Where the runner writes its CSV, and nothing else.
    fs::path Folder() const { return m_dir / "out"; }
    fs::path Scratch() const { return m_dir / "scratch"; }
    fs::path Marker() const { return Scratch() / "held"; }

    // The runner measuring on the simulator, to out.csv, with the writer's final sync held
    // (SystemCallFaults.cpp) when `hold`; through `wrapper` when it has one.
    std::unique_ptr<BackgroundProgram> StartRunner(std::vector<std::string> wrapper, bool hold,
                                                   const char* initSeconds = "0") const {
        wrapper.insert(wrapper.end(),
                       {SWEEPDEMO_CLI_PATH, "slow", "--csv", (Folder() / "out.csv").string()});
        const char* asan = std::getenv("ASAN_OPTIONS");
        EnvironmentChanges environment{{"XEMBA_SIM_INIT_TIME_S", initSeconds},
                                       // The preloaded library comes before the sanitizers' own.
                                       {"ASAN_OPTIONS", std::string(asan != nullptr ? asan : "") +
                                                            ":verify_asan_link_order=0"}};
        if (hold) {
            environment["LD_PRELOAD"] = SYSTEM_CALL_FAULTS;
            environment["SWEEPDEMO_HOLD_FSYNC"] = Marker().string();
        }
        return std::make_unique<BackgroundProgram>(wrapper, Scratch(), environment);
    }

    // Why no program can be started as process 1 here, or empty.
    std::string ProcessOneProblem() const {
        std::vector<std::string> args(kAsProcessOne.begin() + 1, kAsProcessOne.end());
        args.push_back("true");
        const ProgramRun probe = RunProgram(kAsProcessOne.front(), args, Scratch());
        return probe.status == 0 ? "" : "no new pid namespace here: " + probe.err;
    }

    // Waits until the runner is held in its final sync; the process id it sees, or empty.
    std::string WaitUntilHeld(BackgroundProgram& runner) const {
        const auto deadline = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < deadline && runner.Running()) {
            const std::string pid = ReadWholeFile(Marker());
            if (!pid.empty()) return pid;
            std::this_thread::sleep_for(5ms);
        }
        ADD_FAILURE() << "the write was never held: " << ReadWholeFile(Scratch() / "stderr");
        return "";
    }
};

// Leaves the temporary files of earlier runs that were killed as process 1, all with the same
// process id in their names; their names.
std::set<std::string> LeaveLeftovers(const fs::path& folder) {
    std::set<std::string> names;
    for (int n = 0; n < 100; ++n) {
        const std::string name = ".sweepdemo-1-" + std::to_string(n) + ".tmp";
        std::ofstream(folder / name) << std::string(1000, 'x');
        names.insert(name);
    }
    return names;
}

struct HeldRow {
    const char* name;
    int signal;
    bool processOne;  // the runner is process 1 of a new pid namespace, with leftovers present
};

class HeldWrite : public Runner, public ::testing::WithParamInterface<HeldRow> {};

TEST_P(HeldWrite, EndsWithTheSignalsStatusLeavingTheOldFileAndNothingElse) {
    const HeldRow& row = GetParam();
    if (row.processOne && !ProcessOneProblem().empty()) GTEST_SKIP() << ProcessOneProblem();
    std::ofstream(Folder() / "out.csv") << kOld;
    std::set<std::string> expected{"out.csv"};
    if (row.processOne) expected.merge(LeaveLeftovers(Folder()));

    const auto started =
        StartRunner(row.processOne ? kAsProcessOne : std::vector<std::string>{}, true);
    const std::string seen = WaitUntilHeld(*started);
    ASSERT_FALSE(seen.empty());
    const pid_t runner = row.processOne ? ChildOf(started->Pid()) : started->Pid();
    ASSERT_GT(runner, 0);
    EXPECT_EQ(seen, row.processOne ? "1" : std::to_string(runner));
    EXPECT_EQ(NamesIn(Folder()).size(), expected.size() + 1) << "no temporary file was open";

    ASSERT_EQ(kill(runner, row.signal), 0);
    const std::optional<int> status = started->Wait(60s);
    ASSERT_TRUE(status) << "the runner went on";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + row.signal) << Text(*status);
    EXPECT_EQ(ReadWholeFile(Folder() / "out.csv"), kOld);
    EXPECT_EQ(NamesIn(Folder()), expected);
}

INSTANTIATE_TEST_SUITE_P(TerminationSignals, HeldWrite,
                         ::testing::Values(HeldRow{"interrupt", SIGINT, false},
                                           HeldRow{"terminate", SIGTERM, false},
                                           HeldRow{"hang_up", SIGHUP, false},
                                           HeldRow{"interrupt_process_one", SIGINT, true},
                                           HeldRow{"terminate_process_one", SIGTERM, true},
                                           HeldRow{"hang_up_process_one", SIGHUP, true}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Runner, AsProcessOneWritesPastAHundredLeftovers) {
    if (!ProcessOneProblem().empty()) GTEST_SKIP() << ProcessOneProblem();
    std::set<std::string> expected = LeaveLeftovers(Folder());
    expected.insert("out.csv");
    const auto started = StartRunner(kAsProcessOne, false);
    const std::optional<int> status = started->Wait(60s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << Text(*status) << ": " << ReadWholeFile(Scratch() / "stderr");
    EXPECT_EQ(ReadWholeFile(Folder() / "out.csv").rfind("# sweepdemo-cli slow\n", 0), 0u);
    EXPECT_EQ(NamesIn(Folder()), expected);
}

// The simulated analyzer takes two seconds to initialize: the signal arrives during that call.
TEST_F(Runner, ASignalDuringTheMeasurementEndsItAfterTheCallWritingNothing) {
    const auto started = StartRunner({}, false, "2");
    while (started->Running() && !Catches(started->Pid(), SIGTERM)) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(kill(started->Pid(), SIGTERM), 0);
    const std::optional<int> status = started->Wait(60s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 128 + SIGTERM) << Text(*status);
    EXPECT_TRUE(NamesIn(Folder()).empty());
    EXPECT_EQ(ReadWholeFile(Scratch() / "stdout"), "");
}

}  // namespace
