// The LO's phase-noise skirt as a sweep reads it, and a carrier's response at the smallest FFT
// sizes: neither may depend on where the sweep's tuning steps fall about the carrier.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InstrumentFacts.h"
#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::StartIdeal;

constexpr double kCarrierHz = 315e6;
constexpr double kFlatTopNoiseBandwidthBins = 4.5386;

// The documented profile, per Hz relative to the carrier, at -80 dBc/Hz at 10 kHz.
double ProfilePerHz(double offsetHz) {
    const double x = offsetHz / 10e3;
    return std::pow(10.0, -8.0) * 4.0 / ((1.0 + x * x) * (1.0 + x * x));
}

std::vector<double> SlowSweepAveraged(double startHz, double stopHz, int32_t averages) {
    const int32_t count = XEMBA_GetSlowSweepCount(startHz, stopHz, 1024, 0);
    std::vector<double> levels(static_cast<size_t>(count));
    int32_t points = count;
    EXPECT_EQ(XEMBA_GetSlowSweep(levels.data(), startHz, stopHz, &points, 1024, averages, 0, 0), 0);
    return levels;
}

class PhaseNoiseSkirt : public testing::TestWithParam<int> {};

// A 0 dBm CW carrier with a strong skirt (-80 dBc/Hz at 10 kHz) on an otherwise ideal front end,
// swept +-400 kHz at FFT 1024 from a start moved by fifths of a tuning step (243 kHz): in bands
// from 5 kHz out to 360 kHz, past the edges of the steps that hold the carrier and of their IF,
// the mean level on either side is the profile plus the thermal floor in the window's noise
// bandwidth, within 0.5 dB. 1024 frames a point keep the noise of the estimate below 0.1 dB.
TEST_P(PhaseNoiseSkirt, ReadsTheProfileOnBothSidesWhateverTheStart) {
    ASSERT_EQ(StartIdeal({{"PHASE_NOISE_DBC_HZ", "-80"},
                          {"NOISE_FIGURE_DB", "0"},
                          {"FM_DEVIATION_HZ", "0"},
                          {"AM_DEPTH_PERCENT", "0"}}),
              0);
    const double binHz = kIQSampleRateHz / 1024;
    const double startHz = kCarrierHz - 400e3 - GetParam() * (512 * binHz) / 5.0;
    const double stopHz = kCarrierHz + 400e3;
    const std::vector<double> levels = SlowSweepAveraged(startHz, stopHz, 1024);
    ASSERT_GT(levels.size(), 1000u);
    const double spacingHz = (stopHz - startHz) / static_cast<double>(levels.size() - 1);
    // Initialize leaves 10 dB of attenuation in front of the 0 dB noise figure.
    const double floorMwPerHz = 1.380649e-23 * 290.0 * 1e3 * 10.0;
    const double bandwidthHz = kFlatTopNoiseBandwidthBins * binHz;
    for (double offsetHz : {5e3, 7e3, 10e3, 15e3, 20e3, 30e3, 50e3, 80e3, 120e3, 125e3, 160e3,
                            200e3, 240e3, 250e3, 287e3, 320e3, 360e3}) {
        for (double side : {-1.0, 1.0}) {
            const double halfBandHz = std::max(2e3, 0.1 * offsetHz);
            double measuredMw = 0.0;
            double expectedMw = 0.0;
            for (size_t k = 0; k < levels.size(); ++k) {
                const double fromCarrierHz =
                    startHz + static_cast<double>(k) * spacingHz - kCarrierHz;
                if (std::abs(side * fromCarrierHz - offsetHz) <= halfBandHz) {
                    measuredMw += std::pow(10.0, levels[k] / 10.0);
                    expectedMw += (ProfilePerHz(fromCarrierHz) + floorMwPerHz) * bandwidthHz;
                }
            }
            ASSERT_GT(expectedMw, 0.0);
            EXPECT_NEAR(10.0 * std::log10(measuredMw / expectedMw), 0.0, 0.5)
                << side * offsetHz << " Hz from the carrier";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FiveStarts, PhaseNoiseSkirt, testing::Range(0, 5));

struct ResponseCase {
    int32_t fftSize;
    int32_t shiftBins;  // of the start, relative to the carrier
};

void PrintTo(const ResponseCase& row, std::ostream* os) {
    *os << "FFT " << row.fftSize << ", start moved " << row.shiftBins << " bins";
}

class WholeResponse : public testing::TestWithParam<ResponseCase> {};

// A +30 dBm CW carrier midway between two points of a fast sweep whose points lie one bin apart:
// the points 0.5 to 6.5 bins above it read what those below it read, within 0.5 dB, down to the
// window's -91 dB at 6.5 bins (the floor lies 139 dB down), wherever the steps fall about it.
TEST_P(WholeResponse, IsSymmetricOutToSevenBins) {
    const ResponseCase c = GetParam();
    ASSERT_EQ(StartIdeal({{"CARRIER_LEVEL_DBM", "30"},
                          {"NOISE_FIGURE_DB", "0"},
                          {"FM_DEVIATION_HZ", "0"},
                          {"AM_DEPTH_PERCENT", "0"}}),
              0);
    ASSERT_EQ(XEMBA_Configure(0.0, 1, 1, 1, 0, 0, 0), 0);
    const double binHz = kFastSweepSampleRateHz / c.fftSize;
    const double startHz = kCarrierHz - (20.5 + c.shiftBins) * binHz;
    const std::vector<double> levels =
        simtest::FastSweep(startHz, startHz + 48.0 * binHz, c.fftSize);
    ASSERT_EQ(levels.size(), 49u);
    const auto below = static_cast<size_t>(20 + c.shiftBins);
    EXPECT_NEAR(levels[below], 30.0 - 0.003, 0.01);
    for (size_t j = 0; j <= 6; ++j) {
        EXPECT_NEAR(levels[below + 1 + j], levels[below - j], 0.5)
            << static_cast<double>(j) + 0.5 << " bins either side, below "
            << levels[below - j] - 30.0 << " dBc";
    }
}

std::vector<ResponseCase> ResponseCases() {
    std::vector<ResponseCase> cases;
    for (int32_t fftSize : {16, 32, 64}) {
        for (int32_t shift = 0; shift < 8; ++shift) {
            cases.push_back({fftSize, shift});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SmallFftSizes, WholeResponse, testing::ValuesIn(ResponseCases()));

}  // namespace
