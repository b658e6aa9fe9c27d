// Swept spectra through the C interface: calibration, noise floor, point counts and capacity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "InstrumentFacts.h"
#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::FastSweep;
using simtest::MeanPowerDbm;
using simtest::SlowSweep;
using simtest::Start;
using simtest::StartIdeal;

constexpr double kCarrierHz = 315e6;

struct PeakCase {
    bool fast;
    int32_t fftSize;
};

void PrintTo(const PeakCase& row, std::ostream* os) {
    *os << (row.fast ? "fast" : "slow") << " FFT " << row.fftSize;
}

class CarrierPeak : public testing::TestWithParam<PeakCase> {};

// A 0 dBm carrier at 315 MHz reads 0 dBm at its peak, in the bin nearest 315 MHz, at every FFT
// size of both sweeps. The slow sweep averages its frames over milliseconds and sees the default
// scenario's AM as its mean power; a fast frame lasts microseconds and catches the envelope at
// one instant, so the fast rows take the carrier without AM.
TEST_P(CarrierPeak, ZeroDbmCarrierReadsZeroDbmInItsBin) {
    const PeakCase c = GetParam();
    if (c.fast) {
        ASSERT_EQ(Start({{"AM_DEPTH_PERCENT", "0"}}), 0);
    } else {
        ASSERT_EQ(Start(), 0);
    }
    const double startHz = c.fast ? 300e6 : 314.95e6;
    const double stopHz = c.fast ? 400e6 : 315.05e6;
    const std::vector<double> levels =
        c.fast ? FastSweep(startHz, stopHz, c.fftSize) : SlowSweep(startHz, stopHz, c.fftSize);
    ASSERT_FALSE(levels.empty());
    const auto peak = std::max_element(levels.begin(), levels.end());
    const double binHz = (c.fast ? kFastSweepSampleRateHz : kIQSampleRateHz) / c.fftSize;
    const double peakHz = startHz + static_cast<double>(peak - levels.begin()) * binHz;
    EXPECT_NEAR(*peak, 0.0, 0.5);
    EXPECT_LE(std::abs(peakHz - kCarrierHz), binHz);
}

INSTANTIATE_TEST_SUITE_P(AllFftSizes, CarrierPeak,
                         testing::Values(PeakCase{false, 64}, PeakCase{false, 128},
                                         PeakCase{false, 256}, PeakCase{false, 512},
                                         PeakCase{false, 1024}, PeakCase{false, 2048},
                                         PeakCase{false, 4096}, PeakCase{true, 16},
                                         PeakCase{true, 32}, PeakCase{true, 64},
                                         PeakCase{true, 128}, PeakCase{true, 256}));

// An unmodulated carrier half-way between two bins still reads its level at the point nearest to
// it (0.19 bins away): the flat-top window leaves no scalloping loss.
TEST(SweepCalibration, CarrierBetweenBinsReadsItsLevel) {
    const double binHz = kIQSampleRateHz / 1024;
    const double carrierHz = 314.95e6 + 100.5 * binHz;
    ASSERT_EQ(Start({{"CARRIER_FREQUENCY_HZ", std::to_string(carrierHz)},
                     {"CARRIER_LEVEL_DBM", "-20"},
                     {"FM_DEVIATION_HZ", "0"},
                     {"AM_DEPTH_PERCENT", "0"}}),
              0);
    const std::vector<double> levels = SlowSweep(314.95e6, 315.05e6, 1024);
    EXPECT_NEAR(levels[100], -20.0, 0.01);
}

struct NearestPointCase {
    bool fast;
    int32_t fftSize;
};

class NearestPoint : public testing::TestWithParam<NearestPointCase> {};

// Every point shows the spectrum at its own frequency. A CW carrier stepped in 40 places across one
// point spacing peaks at the point nearest to it, or at that point's neighbour when it lies within
// 5 % of midway, and reads its level there within a scallop (0.003 dB). The span is 40.5 bins, so
// the 41 points lie 1.0125 bins apart and the bin grid slides along the point grid.
TEST_P(NearestPoint, CarrierPeaksAtTheNearestPoint) {
    const NearestPointCase c = GetParam();
    const double binHz = (c.fast ? kFastSweepSampleRateHz : kIQSampleRateHz) / c.fftSize;
    const double startHz = 315e6 - 20.0 * binHz;
    const double stopHz = startHz + 40.5 * binHz;
    const double spacingHz = (stopHz - startHz) / 40.0;
    for (int place = 0; place < 40; ++place) {
        const double position = 20.0 + (place + 0.5) / 40.0;  // in point spacings from the start
        SCOPED_TRACE(position);
        ASSERT_EQ(
            StartIdeal({{"FM_DEVIATION_HZ", "0"},
                        {"AM_DEPTH_PERCENT", "0"},
                        {"CARRIER_LEVEL_DBM", "10"},
                        {"NOISE_FIGURE_DB", "0"},
                        {"CARRIER_FREQUENCY_HZ", std::to_string(startHz + position * spacingHz)}}),
            0);
        const std::vector<double> levels =
            c.fast ? FastSweep(startHz, stopHz, c.fftSize) : SlowSweep(startHz, stopHz, c.fftSize);
        ASSERT_EQ(levels.size(), 41u);
        const auto peak = std::max_element(levels.begin(), levels.end());
        const double peakPoint = static_cast<double>(peak - levels.begin());
        const double nearest = std::round(position);
        const bool nearMidway = std::abs(position - std::floor(position) - 0.5) < 0.05;
        EXPECT_TRUE(peakPoint == nearest || (nearMidway && std::abs(peakPoint - nearest) == 1.0))
            << "peak at point " << peakPoint;
        EXPECT_NEAR(*peak, 10.0, 0.003);
    }
}

INSTANTIATE_TEST_SUITE_P(SlowAndFast, NearestPoint,
                         testing::Values(NearestPointCase{false, 256},
                                         NearestPointCase{false, 1024},
                                         NearestPointCase{false, 4096}, NearestPointCase{true, 16},
                                         NearestPointCase{true, 64}, NearestPointCase{true, 256}));

// Mean noise level of a slow sweep at 1 GHz, far from the carrier.
double NoiseFloorDbm(double attenuationDb, int32_t sensitivity) {
    EXPECT_EQ(XEMBA_Configure(attenuationDb, 1, sensitivity, 1, 0, 0, 0), 0);
    const std::vector<double> levels = SlowSweep(1000e6, 1001e6, 1024);
    return MeanPowerDbm(levels, 0, levels.size());
}

TEST(SweepNoiseFloor, RisesWithAttenuationAndTheLowSensitivityPad) {
    ASSERT_EQ(Start(), 0);
    const double open = NoiseFloorDbm(0.0, 1);
    EXPECT_NEAR(NoiseFloorDbm(15.0, 1) - open, 15.0, 0.3);
    EXPECT_NEAR(NoiseFloorDbm(0.0, 0) - open, 10.0, 0.3);
}

struct PreampCase {
    double mixerNoiseFigureDb;  // noise_figure_db
    double preampNoiseFigureDb;
};

class PreampNoise : public testing::TestWithParam<PreampCase> {};

// High sensitivity puts the 8 dB preamplifier before the mixer: the noise figure of the pair is
// Friis' F = F_preamp + (F_mixer - 1) / G_preamp, so the floor falls by less than the gain.
TEST_P(PreampNoise, FloorFollowsFriis) {
    const PreampCase c = GetParam();
    ASSERT_EQ(Start({{"NOISE_FIGURE_DB", std::to_string(c.mixerNoiseFigureDb)},
                     {"PREAMP_NOISE_FIGURE_DB", std::to_string(c.preampNoiseFigureDb)}}),
              0);
    const double mid = NoiseFloorDbm(0.0, 1);
    const auto factor = [](double db) { return std::pow(10.0, db / 10.0); };
    const double friisDb = 10.0 * std::log10(factor(c.preampNoiseFigureDb) +
                                             (factor(c.mixerNoiseFigureDb) - 1.0) / factor(8.0));
    EXPECT_NEAR(NoiseFloorDbm(0.0, 2) - mid, friisDb - c.mixerNoiseFigureDb, 0.3);
}

INSTANTIATE_TEST_SUITE_P(NoiseFigures, PreampNoise,
                         testing::Values(PreampCase{18.0, 5.0}, PreampCase{18.0, 15.0},
                                         PreampCase{30.0, 2.0}, PreampCase{8.0, 5.0}));

// kTB with the noise figure, in the bandwidth of one bin: sample rate / FFT size times the
// flat-top window's 4.5386 bins of noise bandwidth.
TEST(SweepNoiseFloor, FollowsThermalNoiseInTheResolutionBandwidth) {
    ASSERT_EQ(Start({{"NOISE_FIGURE_DB", "10"}}), 0);
    for (int32_t fftSize : {64, 1024, 4096}) {
        SCOPED_TRACE(fftSize);
        const double rbwHz = 4.5386 * kIQSampleRateHz / fftSize;
        const double expectedDbm = -173.98 + 10.0 + 10.0 * std::log10(rbwHz);
        ASSERT_EQ(XEMBA_Configure(0.0, 1, 1, 1, 0, 0, 0), 0);
        const std::vector<double> levels = SlowSweep(1000e6, 1010e6, fftSize);
        EXPECT_NEAR(MeanPowerDbm(levels, 0, levels.size()), expectedDbm, 0.3);
    }
}

TEST(SweepNoiseFloor, MixerOutsideItsBandAddsNoise) {
    ASSERT_EQ(Start(), 0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0), 0);
    std::vector<double> levels = SlowSweep(100e6, 101e6, 1024);
    const double highBandMixer = MeanPowerDbm(levels, 0, levels.size());
    ASSERT_EQ(XEMBA_Configure(10.0, 0, 1, 1, 0, 0, 0), 0);
    levels = SlowSweep(100e6, 101e6, 1024);
    EXPECT_NEAR(highBandMixer - MeanPowerDbm(levels, 0, levels.size()), 10.0, 0.3);
}

// Steps holding the carrier are synthesised in time; steps far from it draw their noise bin by
// bin. Both must show the same floor (without the phase noise that raises it near the carrier).
TEST(SweepNoiseFloor, SynthesisedAndDrawnStepsAgree) {
    ASSERT_EQ(StartIdeal(), 0);
    const double startHz = 314e6;
    const double binHz = kIQSampleRateHz / 1024;
    const std::vector<double> levels = SlowSweep(startHz, 316e6, 1024);
    auto pointAt = [&](double hz) { return static_cast<size_t>((hz - startHz) / binHz); };
    const double nearCarrier = MeanPowerDbm(levels, pointAt(315.03e6), pointAt(315.1e6));
    const double farAway = MeanPowerDbm(levels, pointAt(315.5e6), pointAt(316e6));
    EXPECT_NEAR(nearCarrier, farAway, 0.5);
    EXPECT_LT(nearCarrier, -100.0);
}

struct CountCase {
    bool fast;
    double startHz;
    double stopHz;
    int32_t fftSize;
    int32_t points;
};

void PrintTo(const CountCase& row, std::ostream* os) {
    *os << (row.fast ? "fast" : "slow") << " FFT " << row.fftSize << ", " << row.startHz << " to "
        << row.stopHz << " Hz";
}

class SweepCount : public testing::TestWithParam<CountCase> {};

// A sweep has floor(span / bin) + 1 points for a bin of sample rate / FFT size, spread from the
// start to the stop; the sweep delivers exactly the count.
TEST_P(SweepCount, FollowsSpanAndFftSize) {
    ASSERT_EQ(Start(), 0);
    const CountCase c = GetParam();
    const int32_t count = c.fast ? XEMBA_GetFastSweepCount(c.startHz, c.stopHz, c.fftSize)
                                 : XEMBA_GetSlowSweepCount(c.startHz, c.stopHz, c.fftSize, 0);
    EXPECT_EQ(count, c.points);
    const std::vector<double> levels = c.fast ? FastSweep(c.startHz, c.stopHz, c.fftSize)
                                              : SlowSweep(c.startHz, c.stopHz, c.fftSize);
    EXPECT_EQ(static_cast<int32_t>(levels.size()), c.points);
}

INSTANTIATE_TEST_SUITE_P(SpansAndSizes, SweepCount,
                         testing::Values(CountCase{false, 314.95e6, 315.05e6, 64, 14},
                                         CountCase{false, 314.95e6, 315.05e6, 1024, 211},
                                         CountCase{false, 314.95e6, 315.05e6, 4096, 843},
                                         CountCase{false, 314.9e6, 315.1e6, 1024, 422},
                                         CountCase{false, 315e6, 315e6, 1024, 1},
                                         CountCase{true, 300e6, 400e6, 64, 569},
                                         CountCase{true, 300e6, 400e6, 16, 143},
                                         CountCase{true, 0.0, 4.4e9, 256, 100125}));

struct CapacityCase {
    bool fast;
    int32_t capacityDelta;  // capacity relative to the count
};

void PrintTo(const CapacityCase& row, std::ostream* os) {
    *os << (row.fast ? "fast" : "slow") << ", capacity " << row.capacityDelta << " from the count";
}

class SweepCapacity : public testing::TestWithParam<CapacityCase> {};

// The sweep writes min(capacity, count) levels, reports that number, and touches nothing past
// it; a capacity short of the count is answered with code 2.
TEST_P(SweepCapacity, NeverWritesPastTheCapacity) {
    ASSERT_EQ(Start(), 0);
    const CapacityCase c = GetParam();
    const double startHz = 314.95e6;
    const double stopHz = 315.05e6;
    const int32_t count = c.fast ? XEMBA_GetFastSweepCount(startHz, 345e6, 16)
                                 : XEMBA_GetSlowSweepCount(startHz, stopHz, 1024, 0);
    const int32_t capacity = std::max(0, count + c.capacityDelta);
    constexpr int32_t kGuard = 16;
    constexpr double kSentinel = 12345.0;
    std::vector<double> buffer(static_cast<size_t>(capacity + 2 * kGuard), kSentinel);
    double* trace = buffer.data() + kGuard;
    int32_t points = capacity;
    const int32_t code = c.fast
                             ? XEMBA_GetFastSweep(trace, startHz, 345e6, &points, 16, 0, 0)
                             : XEMBA_GetSlowSweep(trace, startHz, stopHz, &points, 1024, 16, 0, 0);
    const int32_t written = std::min(capacity, count);
    EXPECT_EQ(code, capacity < count ? 2 : 0);
    EXPECT_EQ(points, written);
    for (int32_t k = 0; k < static_cast<int32_t>(buffer.size()); ++k) {
        const bool inside = k >= kGuard && k < kGuard + written;
        EXPECT_EQ(buffer[static_cast<size_t>(k)] == kSentinel, !inside) << "cell " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(ShortExactAndLong, SweepCapacity,
                         testing::Values(CapacityCase{false, -50}, CapacityCase{false, 0},
                                         CapacityCase{false, 30}, CapacityCase{true, -7},
                                         CapacityCase{true, 5}, CapacityCase{false, -100000}));

// The fast sweep's wide IF covers the whole band in about 100,000 points, carrier included.
TEST(FastSweep, FullBandShowsTheCarrierOverTheFloor) {
    ASSERT_EQ(Start({{"AM_DEPTH_PERCENT", "0"}}), 0);
    const std::vector<double> levels = FastSweep(0.0, 4.4e9, 256);
    ASSERT_EQ(levels.size(), 100125u);
    const auto peak = std::max_element(levels.begin(), levels.end());
    const double peakHz = static_cast<double>(peak - levels.begin()) * kFastSweepSampleRateHz / 256;
    EXPECT_NEAR(*peak, 0.0, 0.5);
    EXPECT_LE(std::abs(peakHz - kCarrierHz), kFastSweepSampleRateHz / 256);
    EXPECT_LT(MeanPowerDbm(levels, 50000, 100000), -80.0);
}

// Far from every tone a fast sweep's point reads four frames of complex Gaussian noise through the
// window: each frame's power exponential, their sum gamma-distributed with a spread of half its
// mean. Frames or parts that shared their normals would spread wider, a lost frame too.
TEST(FastSweep, DrawnFloorSpreadsAsFourIndependentFrames) {
    ASSERT_EQ(StartIdeal(), 0);
    const std::vector<double> levels = FastSweep(0.0, 4.4e9, 256);
    ASSERT_EQ(levels.size(), 100125u);
    // 3.1 to 4.4 GHz: no tone, harmonic or spur.
    double sum = 0.0;
    double squares = 0.0;
    const size_t first = 70000;
    for (size_t k = first; k < levels.size(); ++k) {
        const double power = std::pow(10.0, levels[k] / 10.0);
        sum += power;
        squares += power * power;
    }
    const auto n = static_cast<double>(levels.size() - first);
    const double mean = sum / n;
    const double spread = std::sqrt(squares / n - mean * mean) / mean;
    EXPECT_NEAR(spread, 0.5, 0.02);
}

// With a resolution bandwidth far wider than the modulation, each fast sweep reads the carrier's
// power at the instant its frames were taken: between (1 - m)^2 and (1 + m)^2 of its level.
TEST(FastSweep, FollowsTheAmEnvelope) {
    ASSERT_EQ(Start(), 0);
    double lowest = 100.0;
    double highest = -100.0;
    for (int sweep = 0; sweep < 20; ++sweep) {
        const std::vector<double> levels = FastSweep(300e6, 400e6, 16);
        const double peak = *std::max_element(levels.begin(), levels.end());
        lowest = std::min(lowest, peak);
        highest = std::max(highest, peak);
    }
    EXPECT_GE(lowest, 20.0 * std::log10(0.7) - 0.2);
    EXPECT_LE(highest, 20.0 * std::log10(1.3) + 0.2);
    EXPECT_GT(highest - lowest, 1.0);
}

}  // namespace
