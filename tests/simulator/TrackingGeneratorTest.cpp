// Tracking-generator sweeps through the C interface, as the program takes them: thru, then the
// device under test, from 1 MHz in 1 MHz steps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::Start;

constexpr int32_t kPoints = 1000;

std::vector<double> TgSweep() {
    std::vector<double> levels(kPoints, 0.0);
    EXPECT_EQ(XEMBA_ProcTGSweep(levels.data(), 1e6, 1e6, kPoints, 0, 1.0, 0), 0);
    return levels;
}

// Device minus thru at point j (frequency (j + 1) MHz), with the front end at its most
// sensitive so the analyzer's noise stays far below the device's stopband.
std::vector<double> DeviceResponse() {
    EXPECT_EQ(XEMBA_Configure(0.0, 1, 2, 1, 0, 0, 0), 0);
    EXPECT_EQ(XEMBA_SetTGFreqAtten(0.0, 30), 0);
    const std::vector<double> thru = TgSweep();
    const std::vector<double> device = TgSweep();
    std::vector<double> response(kPoints);
    for (int32_t j = 0; j < kPoints; ++j) {
        response[static_cast<size_t>(j)] =
            device[static_cast<size_t>(j)] - thru[static_cast<size_t>(j)];
    }
    return response;
}

double AtMHz(const std::vector<double>& response, int mhz) {
    return response[static_cast<size_t>(mhz - 1)];
}

// The documented Butterworth response of the device under test.
double ButterworthDb(double f, double low, double high, int order, double lossDb) {
    const double prototype = low > 0.0 ? (f * f - low * high) / (f * (high - low)) : f / high;
    return -lossDb - 10.0 * std::log10(1.0 + std::pow(prototype * prototype, order));
}

TEST(TrackingGenerator, DefaultDeviceIsTheBandPassFilter) {
    ASSERT_EQ(Start(), 0);
    const std::vector<double> response = DeviceResponse();
    // Order 4, 200 to 400 MHz, 1 dB insertion loss: 3 dB down at the edges, flat in the middle,
    // 43.5 dB down at 100 MHz.
    EXPECT_NEAR(AtMHz(response, 200), -4.01, 0.1);
    EXPECT_NEAR(AtMHz(response, 400), -4.01, 0.1);
    EXPECT_NEAR(AtMHz(response, 283), -1.0, 0.1);
    EXPECT_NEAR(AtMHz(response, 100), -44.53, 0.1);
    EXPECT_NEAR(AtMHz(response, 600), -30.45, 0.1);
}

struct DeviceCase {
    double lowHz;
    double highHz;
    int order;
    double lossDb;
};

void PrintTo(const DeviceCase& row, std::ostream* os) {
    *os << row.lowHz << " to " << row.highHz << " Hz, order " << row.order;
}

class TrackingGeneratorDevice : public testing::TestWithParam<DeviceCase> {};

// Wherever the device's output stands well above the analyzer's noise floor (the tone at -30 dBm
// and the floor near -124 dBm in 1 kHz), the difference of the two sweeps is the device model
// within 0.1 dB.
TEST_P(TrackingGeneratorDevice, DifferenceIsTheDeviceModel) {
    const DeviceCase c = GetParam();
    ASSERT_EQ(Start({{"DUT_LOW_EDGE_HZ", std::to_string(c.lowHz)},
                     {"DUT_HIGH_EDGE_HZ", std::to_string(c.highHz)},
                     {"DUT_ORDER", std::to_string(c.order)},
                     {"DUT_INSERTION_LOSS_DB", std::to_string(c.lossDb)}}),
              0);
    const std::vector<double> response = DeviceResponse();
    int compared = 0;
    for (int mhz = 2; mhz <= kPoints; ++mhz) {
        const double expected = ButterworthDb(mhz * 1e6, c.lowHz, c.highHz, c.order, c.lossDb);
        if (expected < -40.0) {
            continue;  // near the noise floor the measurement reads the floor, as it should
        }
        ++compared;
        ASSERT_NEAR(AtMHz(response, mhz), expected, 0.1) << mhz << " MHz";
    }
    EXPECT_GT(compared, 100);
}

INSTANTIATE_TEST_SUITE_P(Filters, TrackingGeneratorDevice,
                         testing::Values(DeviceCase{200e6, 400e6, 4, 1.0},
                                         DeviceCase{500e6, 520e6, 2, 3.0},
                                         DeviceCase{0.0, 300e6, 6, 0.5}));

TEST(TrackingGenerator, DeepStopbandReadsTheNoiseFloor) {
    ASSERT_EQ(Start(), 0);
    const std::vector<double> response = DeviceResponse();
    // From 2 to 10 MHz the filter model is more than 100 dB down; the analyzer sees only its own
    // noise: kT, a 20 dB noise figure (the high-band mixer below 150 MHz) and 1 kHz, -124 dBm,
    // against a -30 dBm thru.
    double sumOfRatios = 0.0;
    for (int mhz = 2; mhz <= 10; ++mhz) {
        sumOfRatios += std::pow(10.0, AtMHz(response, mhz) / 10.0) / 9.0;
    }
    EXPECT_NEAR(10.0 * std::log10(sumOfRatios), -94.0, 4.0);
}

TEST(TrackingGenerator, SweepsAlternateBetweenThruAndDevice) {
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(XEMBA_SetTGFreqAtten(0.0, 30), 0);
    const std::vector<double> first = TgSweep();
    const std::vector<double> second = TgSweep();
    const std::vector<double> third = TgSweep();
    EXPECT_NEAR(third[99], first[99], 0.05);
    EXPECT_LT(second[99], first[99] - 40.0);
}

TEST(TrackingGenerator, AttenuationSetsTheOutputLevel) {
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(XEMBA_SetTGFreqAtten(0.0, 30), 0);
    const std::vector<double> at30 = TgSweep();
    ASSERT_EQ(XEMBA_Initialize(), 0);  // back to a thru sweep first
    ASSERT_EQ(XEMBA_SetTGFreqAtten(0.0, 10), 0);
    const std::vector<double> at10 = TgSweep();
    EXPECT_NEAR(at10[499] - at30[499], 20.0, 0.05);
    // 0 dBm out, 30 dB attenuation, half a dB of cable at 1 GHz and 0.3 dB of generator ripple.
    EXPECT_NEAR(at30[999], -30.5, 0.35);
}

TEST(TrackingGenerator, AbsentGeneratorIsReportedAndWritesNothing) {
    ASSERT_EQ(Start({{"TG_PRESENT", "no"}}), 0);
    EXPECT_EQ(XEMBA_SetTGFreqAtten(0.0, 30), -9);
    std::vector<double> levels(kPoints, 7.0);
    EXPECT_EQ(XEMBA_ProcTGSweep(levels.data(), 1e6, 1e6, kPoints, 0, 1.0, 0), -9);
    for (double level : levels) {
        ASSERT_EQ(level, 7.0);
    }
}

}  // namespace
