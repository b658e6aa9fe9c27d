// I/Q capture through the C interface: tuning grid, scaling, and the modulation it carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <numeric>
#include <vector>

#include "InstrumentFacts.h"
#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::CaptureIQ;
using simtest::IQPacket;
using simtest::kCountsPerRootMw;
using simtest::Start;
using simtest::StartIdeal;

std::complex<double> Sample(const IQPacket& packet, size_t n) {
    return {static_cast<double>(packet.i[n]), static_cast<double>(packet.q[n])};
}

TEST(IQTuning, CenterComesBackOnTheSynthesiserGrid) {
    ASSERT_EQ(Start({{"TUNING_STEP_HZ", "1000"}}), 0);
    IQPacket packet = CaptureIQ(315000400.0);
    EXPECT_EQ(packet.code, 0);
    EXPECT_EQ(packet.centerHz, 315000000.0);
    packet = CaptureIQ(315000600.0);
    EXPECT_EQ(packet.centerHz, 315001000.0);
}

TEST(IQTuning, DefaultGridIsTheFractionalSynthesiser) {
    ASSERT_EQ(Start(), 0);
    const double stepHz = 40e6 / 32768.0;
    const IQPacket packet = CaptureIQ(100.1234e6);
    EXPECT_EQ(packet.centerHz, std::nearbyint(100.1234e6 / stepHz) * stepHz);
    EXPECT_NE(packet.centerHz, 100.1234e6);
    EXPECT_LE(std::abs(packet.centerHz - 100.1234e6), stepHz / 2);
}

TEST(IQScaling, ZeroDbmCarrierHasAnAmplitudeOfTwoToThe24) {
    ASSERT_EQ(StartIdeal({{"FM_DEVIATION_HZ", "0"}, {"AM_DEPTH_PERCENT", "0"}}), 0);
    const IQPacket packet = CaptureIQ(315e6);
    ASSERT_EQ(packet.code, 0);
    double sum = 0.0;
    for (size_t n = 0; n < packet.i.size(); ++n) {
        sum += std::abs(Sample(packet, n));
    }
    EXPECT_NEAR(sum / static_cast<double>(packet.i.size()) / kCountsPerRootMw, 1.0, 1e-3);
}

TEST(IQScaling, CarrierOutsideTheDecimationFilterIsGone) {
    ASSERT_EQ(StartIdeal({{"CARRIER_FREQUENCY_HZ", "315100000"}}), 0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, 16, 0, 0, 0), 0);
    const IQPacket packet = CaptureIQ(315e6);
    ASSERT_EQ(packet.code, 0);
    for (size_t n = 0; n < packet.i.size(); ++n) {
        ASSERT_LT(std::abs(Sample(packet, n)), 1000.0) << "sample " << n;
    }
}

struct ModulationCase {
    int32_t decimation;
    double offsetHz;  // carrier above the tuned center
    double fmToneHz;
    double deviationHz;
    double amToneHz;
    double amDepthPercent;
};

void PrintTo(const ModulationCase& row, std::ostream* os) {
    *os << "decimation " << row.decimation << ", offset " << row.offsetHz << " Hz";
}

class IQModulation : public testing::TestWithParam<ModulationCase> {};

// The instantaneous frequency swings by the deviation about the carrier's offset, and the
// magnitude by the AM depth about its mean. The deviation comes from the RMS of the frequency,
// which the few hertz of thermal-noise jitter per sample hardly move; the LO's phase noise and the
// I/Q image would, so the front end is ideal here.
TEST_P(IQModulation, DeviationAndDepthAreRecovered) {
    const ModulationCase c = GetParam();
    ASSERT_EQ(StartIdeal({{"CARRIER_FREQUENCY_HZ", std::to_string(315e6 + c.offsetHz)},
                          {"FM_TONE_HZ", std::to_string(c.fmToneHz)},
                          {"FM_DEVIATION_HZ", std::to_string(c.deviationHz)},
                          {"AM_TONE_HZ", std::to_string(c.amToneHz)},
                          {"AM_DEPTH_PERCENT", std::to_string(c.amDepthPercent)},
                          {"TUNING_STEP_HZ", "1000"}}),
              0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, c.decimation, 0, 0, 0), 0);
    const IQPacket packet = CaptureIQ(315e6);
    ASSERT_EQ(packet.code, 0);
    const double rateHz = kIQSampleRateHz / c.decimation;
    std::vector<double> frequencyHz;
    std::vector<double> magnitude;
    for (size_t n = 1; n < packet.i.size(); ++n) {
        const double step = std::arg(Sample(packet, n) * std::conj(Sample(packet, n - 1)));
        frequencyHz.push_back(step * rateHz / (2.0 * std::numbers::pi));
        magnitude.push_back(std::abs(Sample(packet, n)));
    }
    double meanHz = 0.0;
    for (double f : frequencyHz) {
        meanHz += f / static_cast<double>(frequencyHz.size());
    }
    double squares = 0.0;
    for (double f : frequencyHz) {
        squares += (f - meanHz) * (f - meanHz) / static_cast<double>(frequencyHz.size());
    }
    const auto [aMin, aMax] = std::minmax_element(magnitude.begin(), magnitude.end());
    EXPECT_NEAR(std::sqrt(2.0 * squares), c.deviationHz, 0.01 * c.deviationHz);
    EXPECT_NEAR(meanHz, c.offsetHz, 0.02 * c.deviationHz + 1.0);
    EXPECT_NEAR(100.0 * (*aMax - *aMin) / (*aMax + *aMin), c.amDepthPercent, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Decimations, IQModulation,
                         testing::Values(ModulationCase{1, 0.0, 2000.0, 500.0, 3000.0, 30.0},
                                         ModulationCase{1, 10e3, 2000.0, 5000.0, 1000.0, 50.0},
                                         ModulationCase{4, -5e3, 1000.0, 8000.0, 500.0, 80.0},
                                         ModulationCase{16, 1e3, 400.0, 3000.0, 300.0, 10.0}));

// The default scenario's modulation shows as a couple of cycles in the 512 samples the program
// demodulates (counted on an ideal front end, whose phase noise adds no crossings of its own).
TEST(IQModulationDefault, DemodulationWindowShowsCyclesOfBothTones) {
    ASSERT_EQ(StartIdeal(), 0);
    const IQPacket packet = CaptureIQ(315e6);
    ASSERT_EQ(packet.code, 0);
    int fmCrossings = 0;
    int amCrossings = 0;
    double meanMagnitude = 0.0;
    for (size_t n = 3000; n < 3512; ++n) {
        meanMagnitude += std::abs(Sample(packet, n)) / 512.0;
    }
    for (size_t n = 3001; n < 3512; ++n) {
        const double now = std::arg(Sample(packet, n) * std::conj(Sample(packet, n - 1)));
        const double before = std::arg(Sample(packet, n - 1) * std::conj(Sample(packet, n - 2)));
        fmCrossings += (now > 0.0) != (before > 0.0);
        amCrossings += (std::abs(Sample(packet, n)) > meanMagnitude) !=
                       (std::abs(Sample(packet, n - 1)) > meanMagnitude);
    }
    // 2 kHz FM and 3 kHz AM over about 1.05 ms: two crossings per cycle.
    EXPECT_GE(fmCrossings, 4);
    EXPECT_LE(fmCrossings, 5);
    EXPECT_GE(amCrossings, 6);
    EXPECT_LE(amCrossings, 7);
}

}  // namespace

// The phase of each sample about the packet's mean phase, in radians: a carrier at the center
// with no modulation turns only with the LO's jitter.
std::vector<double> JitterRad(const IQPacket& packet) {
    std::complex<double> mean;
    for (size_t n = 0; n < packet.i.size(); ++n) {
        mean += Sample(packet, n);
    }
    std::vector<double> jitter(packet.i.size());
    for (size_t n = 0; n < jitter.size(); ++n) {
        jitter[n] = std::arg(Sample(packet, n) * std::conj(mean));
    }
    return jitter;
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (size_t n = 0; n < a.size(); ++n) {
        ab += a[n] * b[n];
        aa += a[n] * a[n];
        bb += b[n] * b[n];
    }
    return ab / std::sqrt(aa * bb);
}

// Packet after packet, the LO's jitter is a new realisation of the same profile: neither the same
// as the one before, nor weaker or stronger.
TEST(IQPhaseJitter, EachPacketHasItsOwnJitterOfTheSameStrength) {
    ASSERT_EQ(
        StartIdeal(
            {{"PHASE_NOISE_DBC_HZ", "-80"}, {"FM_DEVIATION_HZ", "0"}, {"AM_DEPTH_PERCENT", "0"}}),
        0);
    std::vector<std::vector<double>> jitters;
    for (int packet = 0; packet < 6; ++packet) {
        const IQPacket captured = CaptureIQ(315e6);
        ASSERT_EQ(captured.centerHz, 315e6);
        jitters.push_back(JitterRad(captured));
    }
    const auto rms = [](const std::vector<double>& jitter) {
        return std::sqrt(std::inner_product(jitter.begin(), jitter.end(), jitter.begin(), 0.0) /
                         static_cast<double>(jitter.size()));
    };
    for (size_t packet = 0; packet < jitters.size(); ++packet) {
        // -80 dBc/Hz at 10 kHz holds about 0.02 rad RMS, far above the thermal noise's part.
        EXPECT_GT(rms(jitters[packet]), 0.005) << "packet " << packet;
        if (packet > 0) {
            EXPECT_LT(std::abs(Correlation(jitters[packet - 1], jitters[packet])), 0.5)
                << "packets " << packet - 1 << " and " << packet;
            const double ratio = rms(jitters[packet]) / rms(jitters[packet - 1]);
            EXPECT_GT(ratio, 0.7) << "packet " << packet;
            EXPECT_LT(ratio, 1.43) << "packet " << packet;
        }
    }
}
