// What the runner's tests stand on: a folder of the test's own for the program's files, the
// program run in it, and its CSV read back.
#ifndef SWEEPDEMO_TESTS_CLI_CLIRUNFIXTURE_H
#define SWEEPDEMO_TESTS_CLI_CLIRUNFIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "SpawnedProgram.h"

namespace fs = std::filesystem;

using CliResult = ProgramRun;

class CliRun : public ScratchFolderTest {
protected:
    CliRun() : ScratchFolderTest("sweepdemo-cli") {}

    // Runs the program with these arguments, standard input empty; its status and outputs.
    CliResult RunCli(const std::vector<std::string>& args,
                     const EnvironmentChanges& environment = {}) const {
        return RunProgram(SWEEPDEMO_CLI_PATH, args, m_dir, environment);
    }

    fs::path Path(const char* name) const { return m_dir / name; }
};

// The comma-separated numbers of a line.
inline std::vector<double> Numbers(const std::string& line) {
    std::vector<double> numbers;
    std::istringstream fields(line);
    std::string field;
    while (std::getline(fields, field, ',')) numbers.push_back(std::stod(field));
    return numbers;
}

// A single trace's CSV: the header lines, the first column, the second and (raw I/Q) the third.
struct Csv {
    std::vector<std::string> header;
    std::vector<double> x;
    std::vector<double> values;
    std::vector<double> third;
};

inline Csv ParseCsv(const std::string& text) {
    Csv csv;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0 || line.find('_') != std::string::npos) {
            csv.header.push_back(line);
            continue;
        }
        const std::vector<double> numbers = Numbers(line);
        csv.x.push_back(numbers.at(0));
        csv.values.push_back(numbers.at(1));
        if (numbers.size() > 2) csv.third.push_back(numbers[2]);
    }
    return csv;
}

// A logged series: its comment lines, its column names, and its sweeps, each the run of
// "# points" rows that start again at the first frequency and share one timestamp.
struct LoggedSweep {
    std::string timestamp;
    double elapsed = 0.0;
    std::vector<std::vector<double>> rows;  // frequency, level, holds
};

struct LoggedCsv {
    std::vector<std::string> comments;
    std::string columns;
    size_t points = 0;
    std::vector<LoggedSweep> sweeps;
};

inline LoggedCsv ParseLoggedCsv(const std::string& text) {
    LoggedCsv csv;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0) {
            csv.comments.push_back(line);
            if (line.rfind("# points: ", 0) == 0) csv.points = std::stoul(line.substr(10));
            continue;
        }
        if (line.rfind("timestamp_utc,", 0) == 0) {
            csv.columns = line;
            continue;
        }
        const size_t comma = line.find(',');
        const std::string timestamp = line.substr(0, comma);
        std::vector<double> numbers = Numbers(line.substr(comma + 1));
        if (csv.sweeps.empty() || csv.sweeps.back().rows.size() == csv.points) {
            csv.sweeps.push_back({timestamp, numbers.at(0), {}});
            if (csv.sweeps.size() > 1) {
                EXPECT_EQ(numbers.at(1), csv.sweeps.front().rows.front().front()) << line;
            }
        }
        EXPECT_EQ(timestamp, csv.sweeps.back().timestamp) << line;
        EXPECT_EQ(numbers.at(0), csv.sweeps.back().elapsed) << line;
        numbers.erase(numbers.begin());
        csv.sweeps.back().rows.push_back(numbers);
    }
    return csv;
}

#endif
