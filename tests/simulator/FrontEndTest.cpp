// The front end's imperfections through the C interface: phase noise, compression and harmonics,
// the mixer band filters, the I/Q demodulator, residual spurs, the noise's texture, where a
// sweep's points lie and what the call log says of an overload.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "InstrumentFacts.h"
#include "SimulatorSession.h"
#include "xemba.h"

namespace {

using simtest::CaptureIQ;
using simtest::FastSweep;
using simtest::IQPacket;
using simtest::kCountsPerRootMw;
using simtest::MeanPowerDbm;
using simtest::ReadFile;
using simtest::SetScenario;
using simtest::SlowSweep;
using simtest::Start;
using simtest::StartIdeal;
using simtest::TempPath;

constexpr double kFlatTopNoiseBandwidthBins = 4.5386;

const simtest::Setting kCw[] = {{"FM_DEVIATION_HZ", "0"}, {"AM_DEPTH_PERCENT", "0"}};

double PeakDbm(const std::vector<double>& levels) {
    return *std::max_element(levels.begin(), levels.end());
}

// The documented phase-noise profile, dBc/Hz.
double ProfileDbcHz(double at10kHzDbc, double offsetHz) {
    const double x = offsetHz / 10e3;
    return at10kHzDbc + 10.0 * std::log10(4.0 / ((1.0 + x * x) * (1.0 + x * x)));
}

struct PhaseNoiseCase {
    double at10kHzDbc;
    double offsetHz;
};

void PrintTo(const PhaseNoiseCase& row, std::ostream* os) {
    *os << row.at10kHzDbc << " dBc at 10 kHz, offset " << row.offsetHz << " Hz";
}

class PhaseNoise : public testing::TestWithParam<PhaseNoiseCase> {};

// Off a 0 dBm CW carrier the skirt, divided by the resolution bandwidth, is the profile within
// 3 dB (averaged over the points within 1 kHz of the offset, in four sweeps).
TEST_P(PhaseNoise, SkirtFollowsTheProfile) {
    const PhaseNoiseCase c = GetParam();
    ASSERT_EQ(Start({{"PHASE_NOISE_DBC_HZ", std::to_string(c.at10kHzDbc)}, kCw[0], kCw[1]}), 0);
    const double startHz = 314.99e6;
    const double stopHz = 315.13e6;
    const int32_t points = XEMBA_GetSlowSweepCount(startHz, stopHz, 4096, 0);
    const double spacingHz = (stopHz - startHz) / (points - 1);
    const auto pointAt = [&](double hz) {
        return static_cast<size_t>(std::lround((hz - startHz) / spacingHz));
    };
    const double centerHz = 315e6 + c.offsetHz;
    double bandMw = 0.0;
    for (int sweep = 0; sweep < 4; ++sweep) {
        const std::vector<double> levels = SlowSweep(startHz, stopHz, 4096);
        const double sweepDbm =
            MeanPowerDbm(levels, pointAt(centerHz - 1e3), pointAt(centerHz + 1e3));
        bandMw += std::pow(10.0, sweepDbm / 10.0) / 4.0;
    }
    const double bandDbm = 10.0 * std::log10(bandMw);
    const double rbwHz = kFlatTopNoiseBandwidthBins * kIQSampleRateHz / 4096;
    EXPECT_NEAR(bandDbm - 10.0 * std::log10(rbwHz), ProfileDbcHz(c.at10kHzDbc, c.offsetHz), 3.0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, PhaseNoise,
                         testing::Values(PhaseNoiseCase{-95.0, 10e3}, PhaseNoiseCase{-95.0, 100e3},
                                         PhaseNoiseCase{-85.0, 10e3},
                                         PhaseNoiseCase{-85.0, 100e3}));

// The program's Configure presets: 10 dB attenuation, the mixer for above 150 MHz, mid
// sensitivity.
void ConfigurePresets() {
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0), 0);
}

double CarrierPeakDbm(double carrierHz) {
    return PeakDbm(SlowSweep(carrierHz - 50e3, carrierHz + 50e3, 1024));
}

// At the presets a 0 dBm carrier is 10 dB below the mixer's 1 dB point minus 11 dB: it reads 30
// dB above a -30 dBm carrier within 0.1 dB, and its harmonics stay below -60 dBc.
TEST(FrontEndLinearity, ZeroDbmIsLinearAtThePresets) {
    ASSERT_EQ(Start({kCw[0], kCw[1], {"CARRIER_LEVEL_DBM", "-30"}}), 0);
    ConfigurePresets();
    const double weakDbm = CarrierPeakDbm(315e6);
    ASSERT_EQ(Start({kCw[0], kCw[1]}), 0);
    ConfigurePresets();
    EXPECT_NEAR(CarrierPeakDbm(315e6) - weakDbm, 30.0, 0.1);
    EXPECT_LT(CarrierPeakDbm(630e6), -60.0);
    EXPECT_LT(CarrierPeakDbm(945e6), -60.0);
}

// +10 dBm into 0 dB attenuation and the 8 dB preamplifier puts +18 dBm on the mixer: compressed
// 3.6 dB there, clipped by the ADC, and its second harmonic at 2P - IP2 - 6 dB = -20 dBm at the
// mixer, -28 dBm at the input. The call still answers 0 and the call log says "overload".
TEST(FrontEndLinearity, StrongCarrierAtHighSensitivityOverloads) {
    const std::string log = TempPath("log.txt");
    std::remove(log.c_str());
    ASSERT_EQ(Start({kCw[0], kCw[1], {"CARRIER_LEVEL_DBM", "10"}, {"LOG", log}}), 0);
    ASSERT_EQ(XEMBA_Configure(0.0, 1, 2, 1, 0, 0, 0), 0);
    EXPECT_LE(CarrierPeakDbm(315e6), 9.0);
    const double mixerDbm = 10.0 + 8.0;
    const double secondHarmonicDbm = 2.0 * mixerDbm - 50.0 - 6.02 - 8.0;
    EXPECT_NEAR(CarrierPeakDbm(630e6), secondHarmonicDbm, 0.3);
    const IQPacket packet = CaptureIQ(315e6);
    EXPECT_EQ(packet.code, 0);
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("sweepTimeS->0.033904228572198956 overload\n"), std::string::npos) << text;
    EXPECT_NE(text.find("centerHz->315000000 overload\n"), std::string::npos) << text;
    SetScenario();
    std::remove(log.c_str());
}

class ThirdHarmonic : public testing::TestWithParam<double> {};

// The third harmonic stands where the documented formula puts it, taken from the uncompressed
// carrier P at the mixer: 3 P - 2 IP3 - 9.54 dB, never above 9.54 dB below the compressed
// carrier, and compressed no further in its own IF (within 0.05 dB; the ADC is off so that it
// cannot clip the harmonic at +30 dBm).
TEST_P(ThirdHarmonic, StandsAtTheDocumentedLevel) {
    const double carrierDbm = GetParam();
    ASSERT_EQ(Start({kCw[0],
                     kCw[1],
                     {"CARRIER_LEVEL_DBM", std::to_string(carrierDbm)},
                     {"ADC_FULL_SCALE_DBM", "off"}}),
              0);
    ConfigurePresets();
    const double mixerDbm = carrierDbm - 10.0;
    const double compressedDbm =
        mixerDbm - 10.0 * std::log10(1.0 + 2.0 * std::pow(10.0, (mixerDbm - 20.0) / 10.0));
    const double harmonicDbm = std::min(3.0 * mixerDbm - 40.0 - 9.54, compressedDbm - 9.54);
    EXPECT_NEAR(CarrierPeakDbm(945e6), harmonicDbm + 10.0, 0.05);
}

INSTANTIATE_TEST_SUITE_P(CarrierLevels, ThirdHarmonic, testing::Values(20.0, 25.0, 30.0));

TEST(FrontEndLinearity, NoOverloadIsLoggedAtThePresets) {
    const std::string log = TempPath("log.txt");
    std::remove(log.c_str());
    ASSERT_EQ(Start({{"LOG", log}}), 0);
    ConfigurePresets();
    CarrierPeakDbm(315e6);
    CaptureIQ(315e6);
    const std::string text = ReadFile(log);
    EXPECT_EQ(text.find("overload"), std::string::npos) << text;
    SetScenario();
    std::remove(log.c_str());
}

// With 0 dB attenuation and high sensitivity the ADC's full scale (+5 dBm at the mixer) is -3 dBm
// at the input: a +10 dBm carrier's I and Q counts sit at 2^24 x 10^(-3/20) for a good part of
// the packet, and never beyond.
TEST(FrontEndLinearity, IQCountsClipAtFullScale) {
    ASSERT_EQ(Start({kCw[0],
                     kCw[1],
                     {"CARRIER_LEVEL_DBM", "10"},
                     {"CARRIER_FREQUENCY_HZ", "315010000"},
                     {"TUNING_STEP_HZ", "1000"}}),
              0);
    ASSERT_EQ(XEMBA_Configure(0.0, 1, 2, 1, 0, 0, 0), 0);
    const IQPacket packet = CaptureIQ(315e6);
    ASSERT_EQ(packet.code, 0);
    const double fullScale = std::nearbyint(kCountsPerRootMw * std::pow(10.0, -3.0 / 20.0));
    size_t atFullScale = 0;
    for (size_t n = 0; n < packet.i.size(); ++n) {
        ASSERT_LE(std::abs(packet.i[n]), fullScale) << n;
        ASSERT_LE(std::abs(packet.q[n]), fullScale) << n;
        atFullScale += std::abs(packet.i[n]) == fullScale;
    }
    EXPECT_GT(atFullScale, packet.i.size() / 10);
}

struct BandCase {
    double carrierHz;
    int32_t wrongMixer;
    double filterDb;  // the wrong path's documented response at the carrier
};

void PrintTo(const BandCase& row, std::ostream* os) {
    *os << row.carrierHz << " Hz, wrong mixer " << row.wrongMixer;
}

class MixerBand : public testing::TestWithParam<BandCase> {};

// A carrier on the wrong mixer path loses the preselector's response: the low-pass of mixer 0 cut
// off at 185 MHz, the high-pass of mixer 1 at 122 MHz, order 10 (the right path's filter is within
// 0.1 dB of flat at these frequencies).
TEST_P(MixerBand, WrongPathAttenuatesByTheFilter) {
    const BandCase c = GetParam();
    ASSERT_EQ(Start({kCw[0], kCw[1], {"CARRIER_FREQUENCY_HZ", std::to_string(c.carrierHz)}}), 0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1 - c.wrongMixer, 1, 1, 0, 0, 0), 0);
    const double rightDbm = CarrierPeakDbm(c.carrierHz);
    ASSERT_EQ(XEMBA_Configure(10.0, c.wrongMixer, 1, 1, 0, 0, 0), 0);
    EXPECT_NEAR(CarrierPeakDbm(c.carrierHz) - rightDbm, c.filterDb, 0.2);
}

// The default carrier on the path for below 150 MHz: the preselection of an analyzer of this
// class, at least 40 dB down an octave past its band.
TEST(MixerBandDefault, WrongPathAt315MHzIsFortyDbDown) {
    ASSERT_EQ(Start({kCw[0], kCw[1]}), 0);
    ConfigurePresets();
    const double rightDbm = CarrierPeakDbm(315e6);
    ASSERT_EQ(XEMBA_Configure(10.0, 0, 1, 1, 0, 0, 0), 0);
    EXPECT_LE(CarrierPeakDbm(315e6) - rightDbm, -40.0);
}

double ButterworthDb(double ratio) {
    return -10.0 * std::log10(1.0 + std::pow(ratio, 20));
}

INSTANTIATE_TEST_SUITE_P(Paths, MixerBand,
                         testing::Values(BandCase{315e6, 0, ButterworthDb(315.0 / 185.0)},
                                         BandCase{300e6, 0, ButterworthDb(300.0 / 185.0)},
                                         BandCase{250e6, 0, ButterworthDb(250.0 / 185.0)},
                                         BandCase{130e6, 1, ButterworthDb(122.0 / 130.0)},
                                         BandCase{75e6, 1, ButterworthDb(122.0 / 75.0)}));

// The amplitude at frequency offsetHz of a Hann-windowed packet, as a fraction of a tone's.
std::complex<double> ToneAt(const IQPacket& packet, double offsetHz, double rateHz) {
    std::complex<double> sum = 0.0;
    double windowSum = 0.0;
    const size_t count = packet.i.size();
    for (size_t n = 0; n < count; ++n) {
        const double t = static_cast<double>(n);
        const double w =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * t / static_cast<double>(count));
        const std::complex<double> x(packet.i[n], packet.q[n]);
        sum += w * x * std::polar(1.0, -2.0 * std::numbers::pi * offsetHz * t / rateHz);
        windowSum += w;
    }
    return sum / windowSum;
}

struct IQImpairmentCase {
    double dcOffsetDbfs;
    double gainImbalanceDb;
    double phaseImbalanceDeg;
};

void PrintTo(const IQImpairmentCase& row, std::ostream* os) {
    *os << "DC " << row.dcOffsetDbfs << " dBFS, gain " << row.gainImbalanceDb << " dB, phase "
        << row.phaseImbalanceDeg << " deg";
}

class IQImpairments : public testing::TestWithParam<IQImpairmentCase> {};

// A 0 dBm carrier 50 kHz above the center at the presets: the DC offset lies its setting below
// the ADC's full scale (+15 dBm at the input), and the image at -50 kHz as far below the carrier
// as the gain and phase imbalance make it, both within 1 dB.
TEST_P(IQImpairments, DcAndImageLieAtTheirSettings) {
    const IQImpairmentCase c = GetParam();
    ASSERT_EQ(Start({kCw[0],
                     kCw[1],
                     {"CARRIER_FREQUENCY_HZ", "315050000"},
                     {"TUNING_STEP_HZ", "1000"},
                     {"IQ_DC_OFFSET_DBFS", std::to_string(c.dcOffsetDbfs)},
                     {"IQ_GAIN_IMBALANCE_DB", std::to_string(c.gainImbalanceDb)},
                     {"IQ_PHASE_IMBALANCE_DEG", std::to_string(c.phaseImbalanceDeg)}}),
              0);
    ConfigurePresets();
    const IQPacket packet = CaptureIQ(315e6);
    ASSERT_EQ(packet.code, 0);
    const auto dbm = [](std::complex<double> amplitude) {
        return 20.0 * std::log10(std::abs(amplitude) / kCountsPerRootMw);
    };
    const double carrierDbm = dbm(ToneAt(packet, 50e3, kIQSampleRateHz));
    EXPECT_NEAR(carrierDbm, 0.0, 0.1);
    EXPECT_NEAR(dbm(ToneAt(packet, 0.0, kIQSampleRateHz)), 15.0 + c.dcOffsetDbfs, 1.0);
    const double g = std::pow(10.0, c.gainImbalanceDb / 20.0);
    const double phi = c.phaseImbalanceDeg * std::numbers::pi / 180.0;
    const double imageDbc = 10.0 * std::log10((1.0 - 2.0 * g * std::cos(phi) + g * g) /
                                              (1.0 + 2.0 * g * std::cos(phi) + g * g));
    EXPECT_NEAR(dbm(ToneAt(packet, -50e3, kIQSampleRateHz)) - carrierDbm, imageDbc, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Settings, IQImpairments,
                         testing::Values(IQImpairmentCase{-50.0, 0.1, 0.5},
                                         IQImpairmentCase{-30.0, 0.5, 2.0},
                                         IQImpairmentCase{-60.0, -0.3, 0.0}));

// The decimation filter rolls off instead of cutting like a brick wall: 3 dB down at 40 % of the
// output rate, and order 16 beyond.
TEST(IQFilter, RollsOffAroundItsEdge) {
    const double rateHz = kIQSampleRateHz / 16;
    for (double fraction : {0.2, 0.4, 0.45}) {
        SCOPED_TRACE(fraction);
        const double offsetHz = std::nearbyint(fraction * rateHz);
        ASSERT_EQ(StartIdeal({kCw[0],
                              kCw[1],
                              {"IQ_FILTER_ORDER", "16"},
                              {"IQ_FILTER_EDGE", "0.4"},
                              {"CARRIER_FREQUENCY_HZ", std::to_string(315e6 + offsetHz)},
                              {"TUNING_STEP_HZ", "1"}}),
                  0);
        ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, 16, 0, 0, 0), 0);
        const IQPacket packet = CaptureIQ(315e6);
        const double x = offsetHz / (0.4 * rateHz);
        const double expectedDb = -10.0 * std::log10(1.0 + std::pow(x, 32));
        EXPECT_NEAR(
            20.0 * std::log10(std::abs(ToneAt(packet, offsetHz, rateHz)) / kCountsPerRootMw),
            expectedDb, 0.1);
    }
}

struct IQNoiseCase {
    int32_t decimation;
    double fraction;  // of the output rate
};

class IQNoise : public testing::TestWithParam<IQNoiseCase> {};

// The decimation filter's power response at this fraction of the output rate, with the aliases
// that decimation folds onto it from the ADC's wider band.
double FilteredNoiseDb(int32_t decimation, double fraction) {
    double power = 0.0;
    for (int32_t alias = -decimation; alias <= decimation; ++alias) {
        const double at = fraction + alias;
        if (at >= -0.5 * decimation && at < 0.5 * decimation) {
            power += 1.0 / (1.0 + std::pow(std::abs(at) / 0.4, 32));
        }
    }
    return 10.0 * std::log10(power);
}

// Thermal noise passes the decimation filter as a tone does: its density at 0.45 and 0.49 of the
// output rate lies below that at 0.1 by the filter's response (-16.5 and -28 dB at decimation 1),
// within 1 dB. Hann-windowed periodograms of 64 packets, 9 bins about each frequency.
TEST_P(IQNoise, DensityFollowsTheDecimationFilter) {
    const IQNoiseCase c = GetParam();
    ASSERT_EQ(StartIdeal({{"CARRIER_LEVEL_DBM", "-200"},
                          {"NOISE_FIGURE_DB", "40"},
                          {"IQ_FILTER_ORDER", "16"},
                          {"IQ_FILTER_EDGE", "0.4"}}),
              0);
    ASSERT_EQ(XEMBA_Configure(10.0, 1, 1, c.decimation, 0, 0, 0), 0);
    constexpr int32_t kSamples = 4096;
    const auto bandPower = [&](const IQPacket& packet, double fraction) {
        double power = 0.0;
        const double center = std::round(fraction * kSamples);
        for (double bin = center - 4.0; bin <= center + 4.0; bin += 1.0) {
            power += std::norm(ToneAt(packet, bin / kSamples, 1.0));
        }
        return power;
    };
    double reference = 0.0;
    double measured = 0.0;
    for (int packet = 0; packet < 64; ++packet) {
        const IQPacket samples = CaptureIQ(315e6, kSamples);
        ASSERT_EQ(samples.code, 0);
        reference += bandPower(samples, 0.1);
        measured += bandPower(samples, c.fraction);
    }
    EXPECT_NEAR(10.0 * std::log10(measured / reference),
                FilteredNoiseDb(c.decimation, c.fraction) - FilteredNoiseDb(c.decimation, 0.1),
                1.0);
}

INSTANTIATE_TEST_SUITE_P(Fractions, IQNoise,
                         testing::Values(IQNoiseCase{1, 0.45}, IQNoiseCase{1, 0.49},
                                         IQNoiseCase{16, 0.45}, IQNoiseCase{16, 0.49}));

struct SpurCase {
    double frequencyHz;
    double levelDbm;  // at the presets
};

void PrintTo(const SpurCase& row, std::ostream* os) {
    *os << row.frequencyHz << " Hz";
}

class ResidualSpurs : public testing::TestWithParam<SpurCase> {};

// The residual responses and the LO feedthrough stand at their stated frequencies and levels,
// referred to the input like everything else: at the presets 10 dB above their levels at 0 dB
// attenuation. Nothing is connected to the input here. The 40 MHz spur stands only 19 dB over
// the floor there (the mixer for above 150 MHz below its band), which moves one sweep's reading
// by some 0.35 dB RMS: the level is the mean of four sweeps at the peak's point.
TEST_P(ResidualSpurs, StandAtTheirFrequencies) {
    const SpurCase c = GetParam();
    ASSERT_EQ(Start({{"CARRIER_LEVEL_DBM", "-200"}}), 0);
    ConfigurePresets();
    const double startHz = std::max(0.0, c.frequencyHz - 20e3);
    const double stopHz = c.frequencyHz + 20e3;
    const std::vector<double> levels = SlowSweep(startHz, stopHz, 4096);
    const auto peak =
        static_cast<size_t>(std::max_element(levels.begin(), levels.end()) - levels.begin());
    const double spacingHz = (stopHz - startHz) / static_cast<double>(levels.size() - 1);
    EXPECT_NEAR(startHz + static_cast<double>(peak) * spacingHz, c.frequencyHz, spacingHz);
    double peakMw = std::pow(10.0, levels[peak] / 10.0) / 4.0;
    for (int sweep = 1; sweep < 4; ++sweep) {
        peakMw += std::pow(10.0, SlowSweep(startHz, stopHz, 4096)[peak] / 10.0) / 4.0;
    }
    EXPECT_NEAR(10.0 * std::log10(peakMw), c.levelDbm, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Datasheet, ResidualSpurs,
                         testing::Values(SpurCase{40e6, -90.0}, SpurCase{160e6, -93.0},
                                         SpurCase{1.28e9, -95.0}, SpurCase{2.56e9, -92.0},
                                         SpurCase{0.0, -30.0}));

TEST(ResidualSpurs, OffLeavesTheFloor) {
    ASSERT_EQ(Start({{"CARRIER_LEVEL_DBM", "-200"}, {"RESIDUAL_SPUR_DBM", "off"}}), 0);
    ConfigurePresets();
    // The floor there (the high-band mixer below its band) averages -109 dBm; the spur would
    // stand at -90 dBm.
    EXPECT_LT(PeakDbm(SlowSweep(40e6 - 20e3, 40e6 + 20e3, 4096)), -100.0);
}

// Pearson correlation of neighbouring levels from point first to point last.
double NeighbourCorrelation(const std::vector<double>& levels, size_t first, size_t last) {
    double meanA = 0.0;
    double meanB = 0.0;
    const double n = static_cast<double>(last - first - 1);
    for (size_t k = first; k + 1 < last; ++k) {
        meanA += levels[k] / n;
        meanB += levels[k + 1] / n;
    }
    double ab = 0.0;
    double aa = 0.0;
    double bb = 0.0;
    for (size_t k = first; k + 1 < last; ++k) {
        ab += (levels[k] - meanA) * (levels[k + 1] - meanB);
        aa += (levels[k] - meanA) * (levels[k] - meanA);
        bb += (levels[k + 1] - meanB) * (levels[k + 1] - meanB);
    }
    return ab / std::sqrt(aa * bb);
}

// Next to the carrier the bins come out of an FFT of time samples, far from it they are drawn;
// either way neighbouring points are correlated as the flat-top window's wide main lobe makes
// them. The phase noise is off so that no skirt slopes the floor near the carrier.
TEST(NoiseTexture, NeighboursAreAlikeNearAndFarFromTheCarrier) {
    for (bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        ASSERT_EQ(Start({kCw[0], kCw[1], {"PHASE_NOISE_DBC_HZ", "off"}}), 0);
        const double startHz = fast ? 300e6 : 314e6;
        const double stopHz = fast ? 400e6 : 316e6;
        const std::vector<double> levels =
            fast ? FastSweep(startHz, stopHz, 256) : SlowSweep(startHz, stopHz, 1024);
        const double spacingHz = (stopHz - startHz) / static_cast<double>(levels.size() - 1);
        const auto pointAt = [&](double hz) {
            return static_cast<size_t>((hz - startHz) / spacingHz);
        };
        const double nearFirstHz = fast ? 315.5e6 : 315.02e6;
        const double nearLastHz = fast ? 317.5e6 : 315.2e6;
        const double near = NeighbourCorrelation(levels, pointAt(nearFirstHz), pointAt(nearLastHz));
        const double far = NeighbourCorrelation(levels, pointAt(fast ? 350e6 : 315.5e6),
                                                pointAt(fast ? 370e6 : 316e6));
        EXPECT_NEAR(near, far, 0.1);
        EXPECT_GT(far, 0.6);
    }
}

struct EndPointCase {
    bool fast;
    int32_t fftSize;
    double startHz;
    double stopHz;
};

void PrintTo(const EndPointCase& row, std::ostream* os) {
    *os << (row.fast ? "fast" : "slow") << " FFT " << row.fftSize << ", " << row.startHz << " to "
        << row.stopHz << " Hz";
}

class SweepEnds : public testing::TestWithParam<EndPointCase> {};

// A CW carrier at the stop reads its level at the last point, and one at the start at the first:
// the points run from the start to the stop, both included.
TEST_P(SweepEnds, FirstAndLastPointsLieOnTheStartAndStop) {
    const EndPointCase c = GetParam();
    for (bool atStop : {true, false}) {
        SCOPED_TRACE(atStop);
        const double carrierHz = atStop ? c.stopHz : c.startHz;
        ASSERT_EQ(StartIdeal({kCw[0],
                              kCw[1],
                              {"CARRIER_LEVEL_DBM", "-10"},
                              {"CARRIER_FREQUENCY_HZ", std::to_string(carrierHz)}}),
                  0);
        const std::vector<double> levels = c.fast ? FastSweep(c.startHz, c.stopHz, c.fftSize)
                                                  : SlowSweep(c.startHz, c.stopHz, c.fftSize);
        const double end = atStop ? levels.back() : levels.front();
        EXPECT_NEAR(end, -10.0, 0.01);
        // Two points less than a bin apart both read the carrier, within the noise's hair.
        EXPECT_NEAR(end, PeakDbm(levels), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, SweepEnds,
                         testing::Values(EndPointCase{false, 1024, 314.95e6, 315.05e6},
                                         EndPointCase{false, 4096, 314.9e6, 315.1e6},
                                         EndPointCase{false, 64, 315e6, 315.0001e6},
                                         EndPointCase{true, 64, 300e6, 400e6},
                                         EndPointCase{true, 256, 1e9, 4.4e9}));

// With sweep_time_scale 1 a sweep takes its modelled time: per step 200 us of settling and its
// frames, 33.9 ms for the preset slow sweep.
TEST(SweepTime, ScaleOneTakesTheModelledTime) {
    ASSERT_EQ(Start({{"SWEEP_TIME_SCALE", "1"}}), 0);
    const auto before = std::chrono::steady_clock::now();
    SlowSweep(314.95e6, 315.05e6, 1024);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::microseconds(33900));
}

}  // namespace
