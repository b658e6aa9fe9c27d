// What the mixer does with the level it sees: the compression of the samples themselves, and
// harmonics made from the level the mixer path's preselector lets through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::SlowSweep;
using simtest::Start;

const simtest::Setting kCw[] = {{"FM_DEVIATION_HZ", "0"}, {"AM_DEPTH_PERCENT", "0"}};

double PeakDbm(double carrierHz) {
    const std::vector<double> levels = SlowSweep(carrierHz - 50e3, carrierHz + 50e3, 1024);
    return *std::max_element(levels.begin(), levels.end());
}

double FromDb(double db) {
    return std::pow(10.0, db / 10.0);
}

class SampleCompression : public testing::TestWithParam<double> {};

// With the ADC's clipping off, a strong CW carrier still reads lower than it is: the mixer's gain
// 1 / sqrt(1 + 2 p / IP3) on its power p at the mixer (+20 dBm intercept, 10 dB attenuation).
TEST_P(SampleCompression, ShowsBelowTheAdcClip) {
    const double carrierDbm = GetParam();
    ASSERT_EQ(Start({kCw[0],
                     kCw[1],
                     {"CARRIER_LEVEL_DBM", std::to_string(carrierDbm)},
                     {"ADC_FULL_SCALE_DBM", "off"}}),
              0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0), 0);
    const double mixerDbm = carrierDbm - 10.0;
    const double compressionDb = 10.0 * std::log10(1.0 + 2.0 * FromDb(mixerDbm - 20.0));
    EXPECT_NEAR(PeakDbm(315e6), carrierDbm - compressionDb, 0.05);
}

// 1.3, 2.1, 3.9 and 5.9 dB of compression.
INSTANTIATE_TEST_SUITE_P(CarrierLevels, SampleCompression, testing::Values(20.0, 23.0, 27.0, 30.0));

struct WrongPathCase {
    double carrierDbm;
    double attenuationDb;
};

void PrintTo(const WrongPathCase& row, std::ostream* os) {
    *os << row.carrierDbm << " dBm, " << row.attenuationDb << " dB attenuation";
}

class WrongPathHarmonic : public testing::TestWithParam<WrongPathCase> {};

// A strong 315 MHz carrier on the path for below 150 MHz reaches the mixer 46.2 dB down through
// that path's low-pass, and its second harmonic comes from that filtered level:
// 2 P - IP2 - 6.02 dB at the mixer, with P = input - attenuation + the filter's response. The
// harmonic is made after the preselector and is not filtered again.
TEST_P(WrongPathHarmonic, ComesFromTheFilteredLevel) {
    const WrongPathCase c = GetParam();
    ASSERT_EQ(Start({kCw[0],
                     kCw[1],
                     {"CARRIER_LEVEL_DBM", std::to_string(c.carrierDbm)},
                     {"NOISE_FIGURE_DB", "0"}}),
              0);
    ASSERT_EQ(XEMBA_Configure(c.attenuationDb, 0, 1, 1, 0, 0, 0), 0);
    const double filterDb = -10.0 * std::log10(1.0 + std::pow(315.0 / 185.0, 20));
    const double mixerDbm = c.carrierDbm - c.attenuationDb + filterDb;
    const double harmonicAtMixerDbm = 2.0 * mixerDbm - 50.0 - 6.02;
    EXPECT_NEAR(PeakDbm(630e6), harmonicAtMixerDbm + c.attenuationDb, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Levels, WrongPathHarmonic,
                         testing::Values(WrongPathCase{30.0, 10.0}, WrongPathCase{30.0, 0.0},
                                         WrongPathCase{25.0, 0.0}));

}  // namespace
