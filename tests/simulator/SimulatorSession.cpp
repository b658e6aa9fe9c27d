/*
 * Drives the simulator for the tests: a scenario is written into environment variables, Initialize
 * starts a session from them, and the sweep and capture helpers then measure in that session. The
 * environment and the session are shared by the whole process, so a test starts its scenario
 * before it measures. The sweeps check their own result codes, while the start functions and the
 * I/Q capture hand theirs back for the test to judge.
 */
#include "SimulatorSession.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "xemba.h"

namespace simtest {
namespace {

// SetScenario clears exactly these names, so a setting that tests use but that is absent here
// would leak into later tests.
constexpr const char* kAllSettings[] = {
    "CONFIG",
    "LOG",
    "CARRIER_FREQUENCY_HZ",
    "CARRIER_LEVEL_DBM",
    "FM_TONE_HZ",
    "FM_DEVIATION_HZ",
    "AM_TONE_HZ",
    "AM_DEPTH_PERCENT",
    "NOISE_FIGURE_DB",
    "PREAMP_NOISE_FIGURE_DB",
    "TG_PRESENT",
    "TG_MAX_LEVEL_DBM",
    "CABLE_LOSS_DB_AT_1GHZ",
    "DUT_LOW_EDGE_HZ",
    "DUT_HIGH_EDGE_HZ",
    "DUT_ORDER",
    "DUT_INSERTION_LOSS_DB",
    "INIT_TIME_S",
    "SEED",
    "TUNING_STEP_HZ",
    "PHASE_NOISE_DBC_HZ",
    "MIXER_IP3_DBM",
    "MIXER_IP2_DBM",
    "ADC_FULL_SCALE_DBM",
    "BAND_FILTER_ORDER",
    "IQ_DC_OFFSET_DBFS",
    "IQ_GAIN_IMBALANCE_DB",
    "IQ_PHASE_IMBALANCE_DEG",
    "IQ_FILTER_ORDER",
    "IQ_FILTER_EDGE",
    "RESIDUAL_SPUR_DBM",
    "LO_FEEDTHROUGH_DBM",
    "SWEEP_TIME_SCALE",
};

// Levels are disabled by the word "off", because 0 dBm is a real level; gains, angles and orders
// are neutral at 0.
const Setting kIdealFrontEnd[] = {
    {"PHASE_NOISE_DBC_HZ", "off"}, {"MIXER_IP3_DBM", "off"},        {"MIXER_IP2_DBM", "off"},
    {"ADC_FULL_SCALE_DBM", "off"}, {"BAND_FILTER_ORDER", "0"},      {"IQ_DC_OFFSET_DBFS", "off"},
    {"IQ_GAIN_IMBALANCE_DB", "0"}, {"IQ_PHASE_IMBALANCE_DEG", "0"}, {"IQ_FILTER_ORDER", "0"},
    {"IQ_FILTER_EDGE", "0.45"},    {"RESIDUAL_SPUR_DBM", "off"},    {"LO_FEEDTHROUGH_DBM", "off"},
};

std::string VariableName(const char* setting) {
    return std::string("XEMBA_SIM_") + setting;
}

}  // namespace

void SetScenario(std::initializer_list<Setting> settings) {
    for (const char* setting : kAllSettings) {
        unsetenv(VariableName(setting).c_str());
    }
    // Set before the loop, so that a test can still give its own start-up time.
    setenv("XEMBA_SIM_INIT_TIME_S", "0", 1);
    for (const Setting& setting : settings) {
        setenv(VariableName(setting.first).c_str(), setting.second.c_str(), 1);
    }
}

int32_t Start(std::initializer_list<Setting> settings) {
    SetScenario(settings);
    return XEMBA_Initialize();
}

// SetScenario must come first, as it would clear the ideal values.
int32_t StartIdeal(std::initializer_list<Setting> settings) {
    SetScenario(settings);
    for (const Setting& setting : kIdealFrontEnd) {
        const std::string name = VariableName(setting.first);
        setenv(name.c_str(), setting.second.c_str(), 0);  // what `settings` gave stays
    }
    return XEMBA_Initialize();
}

// From 1024 up, size times averages stays 16384: 4096 gives 4. Beyond 16384 the division gives 0.
int32_t SlowAverages(int32_t fftSize) {
    return fftSize <= 1024 ? 16 : 16384 / fftSize;
}

std::vector<double> SlowSweep(double startHz, double stopHz, int32_t fftSize) {
    const int32_t count = XEMBA_GetSlowSweepCount(startHz, stopHz, fftSize, 0);
    std::vector<double> levels(static_cast<size_t>(count));
    // Carries the capacity in and the number of points written out.
    int32_t points = count;
    EXPECT_EQ(XEMBA_GetSlowSweep(levels.data(), startHz, stopHz, &points, fftSize,
                                 SlowAverages(fftSize), 0, 0),
              0);
    EXPECT_EQ(points, count);
    return levels;
}

std::vector<double> FastSweep(double startHz, double stopHz, int32_t fftSize) {
    const int32_t count = XEMBA_GetFastSweepCount(startHz, stopHz, fftSize);
    std::vector<double> levels(static_cast<size_t>(count));
    int32_t points = count;
    EXPECT_EQ(XEMBA_GetFastSweep(levels.data(), startHz, stopHz, &points, fftSize, 0, 0), 0);
    EXPECT_EQ(points, count);
    return levels;
}

// Averages power, not decibels: 0 and -10 dBm give 0.55 mW, or -2.6 dBm. The range excludes last
// and must not be empty.
double MeanPowerDbm(const std::vector<double>& levels, size_t first, size_t last) {
    double sumMw = 0.0;
    for (size_t k = first; k < last; ++k) {
        sumMw += std::pow(10.0, levels[k] / 10.0);
    }
    return 10.0 * std::log10(sumMw / static_cast<double>(last - first));
}

// The code is returned unchecked, so tests can capture in a refused state too.
IQPacket CaptureIQ(double requestedHz, int32_t sampleCount) {
    IQPacket packet;
    packet.i.assign(static_cast<size_t>(sampleCount), 0);
    packet.q.assign(static_cast<size_t>(sampleCount), 0);
    packet.centerHz = requestedHz;
    packet.code =
        XEMBA_GetIQDataPacket(packet.i.data(), packet.q.data(), &packet.centerHz, sampleCount, 0);
    return packet;
}

// Works only inside a running test. The process id keeps parallel runs apart.
std::string TempPath(const std::string& name) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = test->name();
    std::replace(testName.begin(), testName.end(), '/', '_');  // a parameterised test's name
    return (std::filesystem::temp_directory_path() /
            ("xemba_sim_" + std::to_string(getpid()) + "_" + testName + "_" + name))
        .string();
}

// A missing file reads as empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace simtest
