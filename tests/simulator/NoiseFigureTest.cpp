// The noise floor of each front-end setting against the noise figure worked out by hand: the
// attenuator's loss, low sensitivity's 10 dB pad, and high sensitivity's 8 dB preamplifier by
// Friis' formula, F = F_preamp + (F_mixer - 1) / G_preamp.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InstrumentFacts.h"
#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::MeanPowerDbm;
using simtest::SlowSweep;
using simtest::StartIdeal;

struct NoiseFigureCase {
    int32_t sensitivity;
    double attenuationDb;
    double mixerNoiseFigureDb;  // noise_figure_db
    double preampNoiseFigureDb;
};

void PrintTo(const NoiseFigureCase& row, std::ostream* os) {
    *os << "sensitivity " << row.sensitivity << ", " << row.attenuationDb << " dB attenuation, NF "
        << row.mixerNoiseFigureDb << " and " << row.preampNoiseFigureDb << " dB";
}

double FromDb(double db) {
    return std::pow(10.0, db / 10.0);
}

double ExpectedNoiseFigureDb(const NoiseFigureCase& c) {
    switch (c.sensitivity) {
        case 0:
            return c.attenuationDb + 10.0 + c.mixerNoiseFigureDb;
        case 1:
            return c.attenuationDb + c.mixerNoiseFigureDb;
        default:
            return c.attenuationDb +
                   10.0 * std::log10(FromDb(c.preampNoiseFigureDb) +
                                     (FromDb(c.mixerNoiseFigureDb) - 1.0) / FromDb(8.0));
    }
}

class NoiseFigure : public testing::TestWithParam<NoiseFigureCase> {};

// kTF in the window's 4.5386 bins of noise bandwidth, within 0.1 dB over some 21,000 points at
// 1 GHz, where the mixer for above 150 MHz is in its band. With quiet stages (0 dB noise figures)
// the preamplifier's Friis term is what sets the floor.
TEST_P(NoiseFigure, FloorIsKtfInTheNoiseBandwidth) {
    const NoiseFigureCase c = GetParam();
    ASSERT_EQ(StartIdeal({{"CARRIER_LEVEL_DBM", "-200"},
                          {"NOISE_FIGURE_DB", std::to_string(c.mixerNoiseFigureDb)},
                          {"PREAMP_NOISE_FIGURE_DB", std::to_string(c.preampNoiseFigureDb)}}),
              0);
    ASSERT_EQ(XEMBA_Configure(c.attenuationDb, 1, c.sensitivity, 1, 0, 0, 0), 0);
    const std::vector<double> levels = SlowSweep(1000e6, 1010e6, 1024);
    const double ktDbmPerHz = 10.0 * std::log10(1.380649e-23 * 290.0 * 1e3);
    const double noiseBandwidthHz = 4.5386 * kIQSampleRateHz / 1024;
    EXPECT_NEAR(MeanPowerDbm(levels, 0, levels.size()),
                ktDbmPerHz + ExpectedNoiseFigureDb(c) + 10.0 * std::log10(noiseBandwidthHz), 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    EverySensitivity, NoiseFigure,
    testing::Values(NoiseFigureCase{0, 0.0, 18.0, 5.0}, NoiseFigureCase{0, 15.0, 3.0, 5.0},
                    NoiseFigureCase{1, 5.0, 18.0, 5.0}, NoiseFigureCase{1, 0.0, 0.0, 0.0},
                    NoiseFigureCase{2, 0.0, 0.0, 0.0}, NoiseFigureCase{2, 0.0, 3.0, 1.0},
                    NoiseFigureCase{2, 10.0, 18.0, 5.0}));

}  // namespace
