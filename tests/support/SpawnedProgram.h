// Runs a program as a shell runs it: its arguments byte for byte (a file name need not be valid
// UTF-8, which QProcess's QStrings cannot carry), standard input empty, standard output and
// standard error kept.
#ifndef SWEEPDEMO_TESTS_SPAWNEDPROGRAM_H
#define SWEEPDEMO_TESTS_SPAWNEDPROGRAM_H

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct ProgramRun {
    int status = -1;       // the exit status, or 128 + the signal that ended it
    bool stopped = false;  // still running at the time limit, and killed
    std::string out;
    std::string err;
};

using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// A program started in the background with the test's environment changed by `environment` (a
// value sets the variable, no value removes it), SIGINT, SIGTERM and SIGHUP at their defaults
// whatever the tests were started with, and its standard output and error in the files `stdout`
// and `stderr` of `scratch`. Killed when destroyed still running.
class BackgroundProgram {
public:
    BackgroundProgram(std::vector<std::string> line, const std::filesystem::path& scratch,
                      const EnvironmentChanges& environment = {});
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    // Its process id; not above 0 when it could not be started.
    pid_t Pid() const { return m_pid; }
    bool Running() { return m_pid > 0 && !Wait(std::chrono::milliseconds(0)); }
    // Its wait status, once it ended within `limit`.
    std::optional<int> Wait(std::chrono::milliseconds limit);

private:
    pid_t m_pid = -1;
    std::optional<int> m_status;
};

// The same, run to its end: a program still running after `limit` is killed.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& scratch,
                      const EnvironmentChanges& environment = {},
                      std::chrono::milliseconds limit = std::chrono::minutes(1));

std::string ReadWholeFile(const std::filesystem::path& path);

#endif
