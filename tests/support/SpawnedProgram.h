// Runs a program as a shell runs it: its arguments byte for byte (a file name need not be valid
// UTF-8, which QProcess's QStrings cannot carry), standard input empty, standard output and
// standard error kept.
#ifndef SWEEPDEMO_TESTS_SPAWNEDPROGRAM_H
#define SWEEPDEMO_TESTS_SPAWNEDPROGRAM_H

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

// The test's environment changed by `environment`: a value sets the variable, no value removes
// it. The outputs pass through files in `scratch`. A program still running after `limit` is
// killed.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::filesystem::path& scratch,
                      const EnvironmentChanges& environment = {},
                      std::chrono::milliseconds limit = std::chrono::minutes(1));

std::string ReadWholeFile(const std::filesystem::path& path);

#endif
