// Drives the simulator as a client would: the scenario goes in through the XEMBA_SIM_*
// environment variables, which the library reads at XEMBA_Initialize.
#ifndef SWEEPDEMO_TESTS_SIMULATOR_SIMULATORSESSION_H
#define SWEEPDEMO_TESTS_SIMULATOR_SIMULATORSESSION_H

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace simtest {

using Setting = std::pair<const char*, std::string>;  // name without XEMBA_SIM_, value

// The I/Q amplitude, in counts, of a 0 dBm tone.
inline constexpr double kCountsPerRootMw = 16777216.0;

// Clears every XEMBA_SIM_* variable, sets the initialisation time to 0, applies `settings`.
void SetScenario(std::initializer_list<Setting> settings = {});
// SetScenario, then XEMBA_Initialize; returns its code.
int32_t Start(std::initializer_list<Setting> settings = {});
// Start with every imperfection of the front end switched off (phase noise, mixer compression
// and harmonics, ADC clipping, band filters, I/Q impairments, spurs, LO feedthrough) unless
// `settings` names it: the ideal signal path.
int32_t StartIdeal(std::initializer_list<Setting> settings = {});

// The averages the program passes for this slow FFT size.
int32_t SlowAverages(int32_t fftSize);
// Count, then sweep into a buffer of exactly that count; fails the test on a non-zero code.
std::vector<double> SlowSweep(double startHz, double stopHz, int32_t fftSize);
std::vector<double> FastSweep(double startHz, double stopHz, int32_t fftSize);

// The mean power, in dBm, of levels[first, last).
double MeanPowerDbm(const std::vector<double>& levels, size_t first, size_t last);

struct IQPacket {
    std::vector<int32_t> i;
    std::vector<int32_t> q;
    double centerHz = 0.0;
    int32_t code = 0;
};
IQPacket CaptureIQ(double requestedHz, int32_t sampleCount = 4096);

// A file name in the test's temporary directory.
std::string TempPath(const std::string& name);
// The whole text of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

}  // namespace simtest

#endif
