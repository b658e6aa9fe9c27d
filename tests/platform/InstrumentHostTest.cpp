// Hostile libraries run through both programs on their instrument host: whatever the library
// does, the window lives on and measures again, the runner ends with its documented status and
// the message that names the call and the cause, and no host process is left behind.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "NamedRow.h"
#include "ScratchFolder.h"
#include "SpawnedProgram.h"
#include "XembaOperations.h"

namespace {

using namespace std::chrono_literals;
using rows::PrintTo;
namespace fs = std::filesystem;

// One SIGTERM must end a program whose call never returns within this.
constexpr auto kEndAfterSignal = 3s;

struct Fault {
    std::string fault;
    std::string call;  // the operation it strikes in
    std::string overrun = "";
    std::string message = "";  // after "PROGRAM: "; empty for a fault that fails nothing
    bool held = false;         // a call that never returns, ended by SIGTERM
};

// The runner's command that reaches the operation, and the window's.
std::string CommandFor(const std::string& call) {
    if (call.find("Slow") != std::string::npos) return "slow";
    if (call == "XEMBA_GetIQDataPacket") return "iq";
    if (call == "XEMBA_ProcTGSweep") return "tg";
    return "fast";
}

std::vector<Fault> Faults() {
    std::vector<Fault> faults;
    for (const xemba::OperationInfo& operation : xemba::kOperations) {
        const std::string call = operation.name;
        faults.push_back({"crash", call, "",
                          "the instrument library crashed in " + call + " (Segmentation fault)"});
        faults.push_back(
            {"abort", call, "", "the instrument library crashed in " + call + " (Aborted)"});
        faults.push_back(
            {"exit", call, "",
             "the instrument library ended its process in " + call + " (exit status 3)"});
    }
    const std::pair<std::string, std::string> buffers[] = {
        {"XEMBA_GetSlowSweep", "20 points"},
        {"XEMBA_GetFastSweep", "20 points"},
        {"XEMBA_GetIQDataPacket", "4096 samples"},
        {"XEMBA_ProcTGSweep", "1000 points"},
    };
    for (const auto& [call, capacity] : buffers) {
        for (const std::string elements : {"1", "300", "100000"}) {
            faults.push_back({"overrun", call, elements,
                              call + " wrote past the " + capacity + " it was given"});
        }
    }
    faults.push_back(
        {"claim", "XEMBA_GetFastSweep", "", "XEMBA_GetFastSweep claimed 20 points but wrote 10"});
    faults.push_back({"print", "", "", ""});
    faults.push_back({"leak", "", "", ""});
    for (const std::string hold : {"hang", "spin"}) {
        faults.push_back(
            {hold, "XEMBA_GetFastSweep", "",
             "the instrument library did not return from XEMBA_GetFastSweep and was stopped",
             true});
    }
    return faults;
}

struct Row {
    std::string name;
    bool window;
    Fault fault;
};

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const bool window : {false, true}) {
        for (const Fault& fault : Faults()) {
            std::string name = std::string(window ? "Window_" : "Runner_") + fault.fault;
            if (!fault.call.empty()) name += "_" + fault.call;
            if (!fault.overrun.empty()) name += "_" + fault.overrun;
            rows.push_back({name, window, fault});
        }
    }
    return rows;
}

// The test process adopts what its programs leave behind, so that it can tell.
class HostProcesses : public ScratchFolderTest {
protected:
    HostProcesses() : ScratchFolderTest("instrument-host") {}

    static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

    // Whether every process the program started has ended: its host, once the program ended,
    // is this process's child. It gets a moment to die with its program.
    static bool NoneLeftBehind() {
        for (int tries = 0; tries < 200; ++tries) {
            const pid_t ended = waitpid(-1, nullptr, WNOHANG);
            if (ended < 0 && errno == ECHILD) return true;
            if (ended == 0) std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    struct Outcome {
        int status = -1;  // the exit status, 128 + a signal; -1 when it went on
        std::string out;
        std::string err;
    };

    // Runs `line` with the fixture's environment; a held call gets one SIGTERM once it holds.
    Outcome Run(std::vector<std::string> line, EnvironmentChanges environment, bool held) const {
        environment.emplace("QT_QPA_PLATFORM", "offscreen");
        environment.emplace("HOME", m_dir.string());
        environment.emplace("XDG_CONFIG_HOME", (m_dir / "config").string());
        environment.emplace("LD_LIBRARY_PATH", HOSTILE_XEMBA_DIR);
        const fs::path scratch = m_dir / "run";
        fs::create_directories(scratch);
        BackgroundProgram program(std::move(line), scratch, environment);
        Outcome outcome;
        if (held) {
            for (int tries = 0;
                 tries < 3000 && program.Running() &&
                 ReadWholeFile(scratch / "stderr").find("hostile: holding") == std::string::npos;
                 ++tries) {
                std::this_thread::sleep_for(10ms);
            }
            EXPECT_EQ(kill(program.Pid(), SIGTERM), 0);
        }
        const std::optional<int> status = program.Wait(held ? kEndAfterSignal : 60s);
        if (status) {
            outcome.status = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
        }
        outcome.out = ReadWholeFile(scratch / "stdout");
        outcome.err = ReadWholeFile(scratch / "stderr");
        return outcome;
    }

    Outcome RunRunner(std::vector<std::string> args, EnvironmentChanges environment,
                      bool held = false) const {
        args.insert(args.begin(), SWEEPDEMO_CLI_PATH);
        return Run(std::move(args), std::move(environment), held);
    }

    Outcome RunWindow(const std::string& command, EnvironmentChanges environment,
                      bool held = false) const {
        std::ofstream(m_dir / "doc.dat").flush();
        return Run({HOST_WINDOW, command, (m_dir / "doc.dat").string()}, std::move(environment),
                   held);
    }

    static EnvironmentChanges FaultEnvironment(const Fault& fault) {
        EnvironmentChanges environment{{"HOSTILE_XEMBA_FAULT", fault.fault}};
        if (!fault.call.empty()) environment.emplace("HOSTILE_XEMBA_CALL", fault.call);
        if (!fault.overrun.empty()) environment.emplace("HOSTILE_XEMBA_OVERRUN", fault.overrun);
        return environment;
    }
};

class HostileLibrary : public HostProcesses, public ::testing::WithParamInterface<Row> {};

TEST_P(HostileLibrary, EndsWithItsMessageAndLeavesNoHostBehind) {
    const Row& row = GetParam();
    const Fault& fault = row.fault;
    const std::string command = CommandFor(fault.call);
    if (!row.window) {
        std::vector<std::string> args{command, "--csv", "-"};
        if (command == "tg") args.push_back("--yes");
        // A library that leaks in every call, through a series.
        if (fault.fault == "leak") args.insert(args.end(), {"--repeat", "20"});
        const Outcome run = RunRunner(args, FaultEnvironment(fault), fault.held);
        const int expected = fault.held ? 128 + SIGTERM : fault.message.empty() ? 0 : 1;
        EXPECT_EQ(run.status, expected) << run.err;
        if (!fault.message.empty()) {
            EXPECT_NE(run.err.find("sweepdemo-cli: " + fault.message + "\n"), std::string::npos)
                << run.err;
        } else {
            // The CSV alone on standard output, whatever the library printed.
            EXPECT_EQ(run.out.rfind("# sweepdemo-cli " + command + "\n", 0), 0u) << run.out;
            EXPECT_EQ(run.out.find("hostile: "), std::string::npos);
        }
        if (fault.fault == "print") {
            EXPECT_NE(run.err.find("hostile: XEMBA_GetFastSweep\n"), std::string::npos) << run.err;
        }
    } else {
        const Outcome run = RunWindow(command, FaultEnvironment(fault), fault.held);
        EXPECT_EQ(run.status, 0) << run.err;
        if (fault.held) {
            EXPECT_NE(run.err.find("host_window: " + fault.message + "\n"), std::string::npos)
                << run.err;
        } else if (fault.fault == "claim") {
            // A sweep that failed, on an analyzer still open.
            EXPECT_NE(run.out.find("after: initialized=1 " + fault.message + "\n"),
                      std::string::npos)
                << run.out;
        } else if (!fault.message.empty()) {
            EXPECT_NE(run.out.find("box: " + fault.message + "\n"), std::string::npos) << run.out;
            // The analyzer counts as closed (before Close, unless Close lost it), and the window
            // measures on.
            const std::string open = fault.call == "XEMBA_Reset" ? "1 " : "0 ";
            EXPECT_NE(run.out.find("after: initialized=" + open + fault.message + "\n"),
                      std::string::npos)
                << run.out;
            EXPECT_NE(run.out.find("again: "), std::string::npos) << run.out;
        } else {
            EXPECT_NE(run.out.find("again: initialized=1 XEMBA_GetFastSweep returned 0. "
                                   "SweepSize = 20\n"),
                      std::string::npos)
                << run.out;
        }
    }
    EXPECT_TRUE(NoneLeftBehind());
}

INSTANTIATE_TEST_SUITE_P(Faults, HostileLibrary, ::testing::ValuesIn(Rows()),
                         [](const auto& p) { return p.param.name; });

// A crash once in the program's life: the next Initialize starts a new host, which measures.
TEST_F(HostProcesses, AfterACrashTheNextInitializeMeasuresOnANewHost) {
    const Outcome run = RunWindow("fast", {{"HOSTILE_XEMBA_FAULT", "crash"},
                                           {"HOSTILE_XEMBA_ONCE", (m_dir / "once").string()}});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("after: initialized=0 the instrument library crashed in "
                           "XEMBA_GetFastSweep (Segmentation fault)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("again: initialized=1 XEMBA_GetFastSweep returned 0. SweepSize = 20\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(NoneLeftBehind());
}

// A call that never returns: the user closes twice past 5 s and stops waiting. The call fails,
// the close is dropped, and the window measures on a new host.
TEST_F(HostProcesses, StoppingTheWaitFailsTheCallAndKeepsTheWindow) {
    std::ofstream(m_dir / "doc.dat").flush();
    const Outcome run =
        Run({HOST_WINDOW, "fast", (m_dir / "doc.dat").string(), "stop"},
            {{"HOSTILE_XEMBA_FAULT", "hang"}, {"HOSTILE_XEMBA_ONCE", (m_dir / "once").string()}},
            false);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("box: The analyzer has not answered for 5 s. Quit without waiting, or "
                           "stop waiting"),
              std::string::npos)
        << run.out;
    const std::string stopped =
        "the instrument library did not return from XEMBA_GetFastSweep and was stopped";
    EXPECT_NE(run.out.find("box: " + stopped + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("after: initialized=0 " + stopped + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("again: initialized=1 XEMBA_GetFastSweep returned 0. SweepSize = 20\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(NoneLeftBehind());
}

// A series that loses its library at sweep 500 of 1000 keeps the 499 before it.
TEST_F(HostProcesses, ASeriesKeepsEverySweepBeforeTheCrash) {
    const fs::path log = m_dir / "log.csv";
    const Outcome run = RunRunner({"fast", "--repeat", "1000", "--csv", log.string()},
                                  {{"HOSTILE_XEMBA_FAULT", "crash"}, {"HOSTILE_XEMBA_AT", "500"}});
    EXPECT_EQ(run.status, 1) << run.err;
    std::ifstream in(log);
    size_t rows = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#' && line.rfind("timestamp_utc,", 0) != 0) ++rows;
    }
    EXPECT_EQ(rows, 499u * 20u);
    EXPECT_TRUE(NoneLeftBehind());
}

// An operation exported as data is refused at start, by both programs.
TEST_F(HostProcesses, AnOperationThatIsNoFunctionIsRefusedAtStart) {
    const std::string message = "The instrument library " +
                                (fs::canonical(HOSTILE_XEMBA_DATA_DIR) / "libxemba.so.1").string() +
                                " cannot be used: XEMBA_Reset is not a function.\n";
    const EnvironmentChanges data{{"LD_LIBRARY_PATH", HOSTILE_XEMBA_DATA_DIR}};
    const Outcome runner = RunRunner({"fast"}, data);
    EXPECT_EQ(runner.status, 1);
    EXPECT_NE(runner.err.find("sweepdemo-cli: " + message), std::string::npos) << runner.err;
    EXPECT_EQ(runner.out, "");
    const Outcome window = RunWindow("fast", data);
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.out.find("box: " + message), std::string::npos) << window.out;
    EXPECT_EQ(window.out.find("after:"), std::string::npos) << window.out;
    EXPECT_TRUE(NoneLeftBehind());
}

// A command line that never reaches the library starts no host: a library the loader refuses is
// not even looked at, while a measurement still reports it.
TEST_F(HostProcesses, OnlyACommandLineThatMeasuresStartsAHost) {
    fs::create_directories(m_dir / "short");
    std::ofstream(m_dir / "short" / "libxemba.so.1") << "not a library\n";
    const EnvironmentChanges unloadable{{"LD_LIBRARY_PATH", (m_dir / "short").string()}};
    struct Line {
        std::vector<std::string> args;
        int status;
        bool hostStarts;
    };
    for (const Line& line : std::vector<Line>{
             {{"--no-such-option"}, 2, false}, {{"--help"}, 0, false}, {{"fast"}, 1, true}}) {
        const Outcome run = RunRunner(line.args, unloadable);
        EXPECT_EQ(run.status, line.status) << line.args[0] << ": " << run.err;
        EXPECT_EQ(run.err.find("sweepdemo-instrument-host") != std::string::npos, line.hostStarts)
            << line.args[0] << ": " << run.err;
    }
    EXPECT_TRUE(NoneLeftBehind());
}

}  // namespace
