// The three ways an I/Q packet becomes a trace, on synthetic packets.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "IQDemodulation.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

// As declared, a packet is full length and all zero, which the AllZero row uses as it is.
struct Packet {
    std::vector<int32_t> i = std::vector<int32_t>(kIQPacketSamples);
    std::vector<int32_t> q = std::vector<int32_t>(kIQPacketSamples);

    IQSamples I() const { return IQSamples(i.data(), kIQPacketSamples); }
    IQSamples Q() const { return IQSamples(q.data(), kIQPacketSamples); }
};

using Sample = std::array<int32_t, 2>;  // I, Q

// Calls sample once for each index in ascending order and stores the pair it returns, so a row can
// describe its packet as a formula in n.
Packet Generate(const std::function<Sample(int32_t n)>& sample) {
    Packet p;
    for (int32_t n = 0; n < kIQPacketSamples; ++n) {
        const Sample s = sample(n);
        p.i[n] = s[0];
        p.q[n] = s[1];
    }
    return p;
}

constexpr int32_t kDemodulationStart = 3000;  // the first sample the demodulations read

// A quarter turn per sample: (1, 0), (0, -1), (-1, 0), (0, 1) as (I, Q), scaled.
Packet QuarterTurns(bool clockwise) {
    return Generate([clockwise](int32_t n) -> Sample {
        // Counter-clockwise walks the same table backwards: n = 1 gives index 3, the point (0,
        // 1000). The outer remainder brings the 4 that arises at n % 4 == 0 back to index 0.
        const int32_t quadrant = clockwise ? n % 4 : (4 - n % 4) % 4;
        constexpr Sample kClockwise[] = {{1000, 0}, {0, -1000}, {-1000, 0}, {0, 1000}};
        return kClockwise[quadrant];
    });
}

// A constant phase but for one sample a quarter turn ahead.
Packet OneSampleAhead(int32_t at) {
    // Both samples have magnitude 700, so only the phase differs.
    return Generate([at](int32_t n) -> Sample {
        return n == at ? Sample{0, 700} : Sample{700, 0};
    });
}

std::vector<double> Fill(const std::function<void(IQTrace)>& fill) {
    // Prefilled with -1 so that a point the fill skips does not pass for a computed zero.
    std::vector<double> trace(kIQTracePoints, -1.0);
    fill(IQTrace(trace.data(), kIQTracePoints));
    return trace;
}

TEST(RawCopy, TakesTheLast256IThenTheLast256Q) {
    const Packet p = Generate([](int32_t n) { return Sample{n, -n}; });
    const std::vector<double> trace = Fill([&](IQTrace t) { RawCopy(p.I(), p.Q(), t); });
    for (int32_t k = 0; k < 256; ++k) {
        EXPECT_EQ(trace[k], 3840.0 + k) << k;
        EXPECT_EQ(trace[256 + k], -3840.0 - k) << k;
    }
}

TEST(RawCopy, ConvertsTheExtremeSamplesExactly) {
    const Packet p = Generate([](int32_t n) { return Sample{INT32_MIN + n % 2, INT32_MAX}; });
    // Point 0 is sample 3840, which is even and so holds INT32_MIN; point 1 is odd and holds one
    // more. A float on the way would round the two to the same value.
    const std::vector<double> trace = Fill([&](IQTrace t) { RawCopy(p.I(), p.Q(), t); });
    EXPECT_EQ(trace[0], -2147483648.0);
    EXPECT_EQ(trace[1], -2147483647.0);
    EXPECT_EQ(trace[511], 2147483647.0);
}

struct FmRow {
    const char* name;
    // A function rather than a finished packet, so that the samples are generated only when the
    // test runs.
    std::function<Packet()> packet;
    int32_t decimation;
    double hzAtEveryPoint;
};

// The expected value is turns per sample times 486111.11 Hz divided by the decimation: 0.25 x
// 486111.11 = 121527.78, and a sixteenth of that is 7595.49. The last two rows hold the phase
// still, one of them while the magnitude grows, and must read zero.
const FmRow kFmRows[] = {
    {"ClockwiseQuarterTurns", [] { return QuarterTurns(true); }, 1, 121527.78},
    {"CounterClockwiseQuarterTurns", [] { return QuarterTurns(false); }, 1, -121527.78},
    {"ClockwiseAtDecimation4", [] { return QuarterTurns(true); }, 4, 30381.94},
    {"ClockwiseAtDecimation16", [] { return QuarterTurns(true); }, 16, 7595.49},
    {"ConstantPhase", [] { return Generate([](int32_t) {
                               return Sample{-300, 400};
                           }); }, 1, 0.0},
    {"ConstantPhaseGrowingMagnitude",
     [] { return Generate([](int32_t n) {
              return Sample{n, n};
          }); }, 1, 0.0},
};

class FmDemodulation : public ::testing::TestWithParam<FmRow> {};

TEST_P(FmDemodulation, GivesTheDeviationAtEveryPoint) {
    const FmRow& row = GetParam();
    const Packet p = row.packet();
    const std::vector<double> trace =
        Fill([&](IQTrace t) { FmDemodulate(p.I(), p.Q(), row.decimation, t); });
    for (int32_t k = 0; k < kIQTracePoints; ++k) {
        // The table gives two decimals, so half a unit of the last one is allowed.
        EXPECT_NEAR(trace[k], row.hzAtEveryPoint, 0.005) << "point " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Packets, FmDemodulation, ::testing::ValuesIn(kFmRows),
                         [](const auto& p) { return std::string(p.param.name); });

struct StepRow {
    const char* name;
    int32_t sampleAhead;
    std::vector<std::pair<int32_t, double>> nonZeroPoints;
};

// A quarter turn back is +121527.78 Hz, forward is -121527.78 Hz (earlier minus later phase).
const StepRow kStepRows[] = {
    {"BeforeTheWindow", 2998, {}},
    {"SeedSample", 2999, {{0, 121527.78}}},
    {"FirstSample", 3000, {{0, -121527.78}, {1, 121527.78}}},
    {"LastSample", 3511, {{511, -121527.78}}},
    {"AfterTheWindow", 3512, {}},
};

class FmWindow : public ::testing::TestWithParam<StepRow> {};

TEST_P(FmWindow, PointKIsTheStepIntoSample3000PlusK) {
    const StepRow& row = GetParam();
    const Packet p = OneSampleAhead(row.sampleAhead);
    const std::vector<double> trace = Fill([&](IQTrace t) { FmDemodulate(p.I(), p.Q(), 1, t); });
    std::vector<double> expected(kIQTracePoints, 0.0);
    // Points that a row does not list are expected to be zero, so a step landing at the wrong
    // index fails twice.
    for (const auto& [point, hz] : row.nonZeroPoints) expected[point] = hz;
    for (int32_t k = 0; k < kIQTracePoints; ++k) EXPECT_NEAR(trace[k], expected[k], 0.005) << k;
}

INSTANTIATE_TEST_SUITE_P(Samples, FmWindow, ::testing::ValuesIn(kStepRows),
                         [](const auto& p) { return std::string(p.param.name); });

struct WrapRow {
    const char* name;
    double step;
    double wrapped;
};

// The threshold is written with fewer digits than kPi and lies just below it. A step of exactly
// kPi is therefore beyond it and wraps to about -kPi, while a step equal to the threshold stays.
constexpr double kThreshold = 3.14159265358979;
constexpr double kStep = 6.28318530717958;
constexpr double kPi = 3.141592653589793;

// A wrapped step moves by one kStep towards zero: 3 pi / 2 becomes about -pi / 2. The expected
// values are written as that same subtraction or addition, so they can be compared exactly.
const WrapRow kWrapRows[] = {
    {"Zero", 0.0, 0.0},
    {"QuarterTurn", kPi / 2, kPi / 2},
    {"AtTheUpperThreshold", kThreshold, kThreshold},
    {"AtTheLowerThreshold", -kThreshold, -kThreshold},
    {"Pi", kPi, kPi - kStep},
    {"MinusPi", -kPi, -kPi + kStep},
    {"ThreeQuarterTurnsBack", 3 * kPi / 2, 3 * kPi / 2 - kStep},
    {"ThreeQuarterTurnsForward", -3 * kPi / 2, -3 * kPi / 2 + kStep},
    {"FullTurn", 2 * kPi, 2 * kPi - kStep},
};

class PhaseWrap : public ::testing::TestWithParam<WrapRow> {};

TEST_P(PhaseWrap, MovesOnlyStepsStrictlyBeyondTheThresholds) {
    EXPECT_EQ(WrapPhaseStep(GetParam().step), GetParam().wrapped);
}

INSTANTIATE_TEST_SUITE_P(Steps, PhaseWrap, ::testing::ValuesIn(kWrapRows),
                         [](const auto& p) { return std::string(p.param.name); });

struct AmRow {
    const char* name;
    std::function<Packet()> packet;
    // The window starts at the even sample 3000, so even points come from even samples and odd
    // points from odd ones.
    double even, odd;  // the percentages at even and odd points
};

// Each point is its magnitude as a percentage of the window's mean. Magnitudes alternating between
// 1000 and 3000 have the mean 2000 and give 50 and 150.
const AmRow kAmRows[] = {
    {"ConstantMagnitude", [] { return Generate([](int32_t) {
                                   return Sample{300, -400};
                               }); }, 100.0,
     100.0},
    {"ConstantMagnitudeTurning",
     [] { return Generate([](int32_t n) {
              // Both samples have magnitude 5, since 3, 4 and 5 form a right triangle, so the
              // turning phase must not show.
              return n % 2 ? Sample{0, -5} : Sample{-3, 4};
          }); },
     100.0, 100.0},
    {"AlternatingAAnd3A",
     [] { return Generate([](int32_t n) {
              return n % 2 ? Sample{0, 3000} : Sample{1000, 0};
          }); },
     50.0, 150.0},
    // 50000 and 150000 in magnitude: squares far beyond 32 bits.
    {"LargeSamples",
     [] {
         return Generate([](int32_t n) {
             return n % 2 ? Sample{90000, 120000} : Sample{50000, 0};
         });
     },
     50.0, 150.0},
    {"ExtremeSamples",
     [] { return Generate([](int32_t) {
              // Each square is 2^62 and their sum 2^63, one more than int64_t can hold, so the
              // magnitude must not be computed in signed 64-bit integers.
              return Sample{INT32_MIN, INT32_MIN};
          }); }, 100.0, 100.0},
    // Outside samples 3000 to 3511 the magnitude differs; only the window counts.
    {"OnlyTheWindowCounts",
     [] {
         return Generate([](int32_t n) {
             return n >= 3000 && n <= 3511 ? Sample{0, 5} : Sample{1000000, 0};
         });
     },
     100.0, 100.0},
    {"AllZero", [] { return Packet{}; }, 0.0, 0.0},
    {"ZeroWindowInALoudPacket",
     [] {
         return Generate([](int32_t n) {
             // The mean over the window is zero although the packet is not, so the result must be
             // 0 and not a division by zero.
             return n >= 3000 && n <= 3511 ? Sample{0, 0} : Sample{9, 9};
         });
     },
     0.0, 0.0},
};

class AmDemodulation : public ::testing::TestWithParam<AmRow> {};

TEST_P(AmDemodulation, GivesThePercentOfTheMean) {
    const AmRow& row = GetParam();
    const Packet p = row.packet();
    const std::vector<double> trace = Fill([&](IQTrace t) { AmDemodulate(p.I(), p.Q(), t); });
    for (int32_t k = 0; k < kIQTracePoints; ++k) {
        // Stops at the first point that is not finite instead of reporting all 512.
        ASSERT_TRUE(std::isfinite(trace[k])) << k;
        EXPECT_NEAR(trace[k], k % 2 ? row.odd : row.even, 1e-9) << "point " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Packets, AmDemodulation, ::testing::ValuesIn(kAmRows),
                         [](const auto& p) { return std::string(p.param.name); });

// The traces are computed with the written constants in the written order: step times 0.1591549431
// times 486111.1111, divided by the decimation; AM as each point times (51200 over the window's
// sum). These packets tell them apart, to the last bit, from the exact 1 / 2 pi, from 3500000
// / 7.2, from any regrouping of the product and from AM as point / mean x 100.
uint64_t Bits(double value) {
    // Comparing the bits leaves no tolerance at all and even tells -0.0 from 0.0, which == treats
    // as equal.
    return std::bit_cast<uint64_t>(value);
}

TEST(FmDemodulation, KeepsItsConstantsAndOrderToTheLastBit) {
    constexpr int32_t kAt = 10;
    const Packet p = Generate([](int32_t n) {
        // Only sample 3010 is off phase 0, at atan2(14, 1). Point 10 is the step into it, 0 minus
        // that angle and so negative, and point 11 the step back with the opposite sign.
        return n == kDemodulationStart + kAt ? Sample{1, 14} : Sample{700, 0};
    });
    // A decimation of 3 makes the division round; dividing by a power of two would be exact and
    // hide a change of order.
    const std::vector<double> trace = Fill([&](IQTrace t) { FmDemodulate(p.I(), p.Q(), 3, t); });
    EXPECT_EQ(Bits(trace[kAt]), Bits(-0x1.2e1c9f6cfdbbbp+15));
    EXPECT_EQ(Bits(trace[kAt + 1]), Bits(0x1.2e1c9f6cfdbbbp+15));
}

TEST(AmDemodulation, KeepsItsConstantsAndOrderToTheLastBit) {
    // Magnitudes 3 and 4 sum to 256 x 3 + 256 x 4 = 1792 over the window, and 51200 / 1792 does
    // not come out even. The points are about 85.71 and 114.29 percent.
    const Packet p = Generate([](int32_t n) { return n % 2 ? Sample{0, 4} : Sample{3, 0}; });
    const std::vector<double> trace = Fill([&](IQTrace t) { AmDemodulate(p.I(), p.Q(), t); });
    EXPECT_EQ(Bits(trace[0]), Bits(0x1.56db6db6db6dcp+6));
    EXPECT_EQ(Bits(trace[1]), Bits(0x1.c924924924925p+6));
}

}  // namespace
