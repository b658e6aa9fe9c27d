// Every refused argument gets its documented code, no crash, and no data written.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "SimulatorSession.h"
#include "xemba.h"

namespace {

// Calls the xemba library with one bad argument at a time and checks the returned code and the
// caller's memory. Each table row names a call, runs it on fresh Buffers filled with known values,
// and gives the expected code; one parameterized test, indexed by row number, does the checking.
// The small helpers supply valid values for everything a row does not spoil. Two further tests
// cover the count functions, which answer 0 instead of a code, and a refused Configure, which must
// leave the earlier setup in force.
constexpr int32_t kNullPointer = -3;
constexpr int32_t kBadFrequency = -4;
constexpr int32_t kBadFftSize = -5;
// Given when span and FFT size are each acceptable but together ask for too many points, as 0 to
// 4.4 GHz at FFT 4096 does. A count passed in directly gives kBadCount instead.
constexpr int32_t kTooManyPoints = -6;
constexpr int32_t kBadCount = -7;
constexpr int32_t kBadSetting = -8;

// NaN makes every ordered comparison false, so a check written as below minimum or above maximum
// would let it through; that is why it has rows apart from infinity.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int32_t kCells = 64;
// A whole number that a double holds exactly, so the buffers can be compared with == afterwards.
constexpr double kSentinel = -777.0;

// Holds valid arguments by default, so that a row changes only the one it is about and the
// expected code can have no other cause.
struct Buffers {
    std::vector<double> levels = std::vector<double>(kCells, kSentinel);
    std::vector<int32_t> i = std::vector<int32_t>(kCells, 99);
    std::vector<int32_t> q = std::vector<int32_t>(kCells, 99);
    // Goes in as the capacity of levels and comes back as the point count, which is why it is
    // passed by address.
    int32_t points = kCells;
    double centerHz = 315e6;
};

struct BadCall {
    // Serves as the trace text and as the test name, where each character other than a letter or
    // digit turns into an underscore. Names must still differ after that: "configure sensitivity
    // -1" becomes configure_sensitivity__1.
    const char* what;
    // Takes the buffers by reference so that a row can spoil a field before it makes the call.
    std::function<int32_t(Buffers&)> call;
    int32_t code;
};

// Takes its pointers from the buffers, so it cannot pass a null one; the rows for null pointers
// call the library directly. The 16 averages are an accepted value, which lets most rows leave
// them out.
int32_t Slow(Buffers& b, double start, double stop, int32_t fft, int32_t averages = 16) {
    return XEMBA_GetSlowSweep(b.levels.data(), start, stop, &b.points, fft, averages, 0, 0);
}

int32_t Fast(Buffers& b, double start, double stop, int32_t fft) {
    return XEMBA_GetFastSweep(b.levels.data(), start, stop, &b.points, fft, 0, 0);
}

// The center goes by address from the buffers, so rows about a bad center set the field first and
// pass the valid count kCells.
int32_t IQ(Buffers& b, int32_t count) {
    return XEMBA_GetIQDataPacket(b.i.data(), b.q.data(), &b.centerHz, count, 0);
}

// No capacity is passed, and levels has only 64 cells, so a large count must be refused before
// anything is written. The row with 2000000000 points uses step 0 to keep its last frequency at 1
// MHz, which leaves the count as the only fault.
int32_t Tg(Buffers& b, double start, double step, int32_t points) {
    return XEMBA_ProcTGSweep(b.levels.data(), start, step, points, 0, 1.0, 0);
}

// The table is built on the first call, not as a global, because the instantiation below already
// needs its size while the program's globals are being set up.
const std::vector<BadCall>& BadCalls() {
    // Some rows are wrong only in combination: a tracking sweep of 10 points from 4.39 GHz in
    // steps of 1 GHz starts in range but ends at 4.39 + 9 = 13.39 GHz. FFT size 1000 lies between
    // valid limits and fails only for not being a power of two.
    static const std::vector<BadCall> calls = {
        // Sweeps.
        {"slow null point count",
         [](Buffers& b) {
             return XEMBA_GetSlowSweep(b.levels.data(), 315e6, 315.01e6, nullptr, 1024, 16, 0, 0);
         },
         kNullPointer},
        {"slow null trace",
         [](Buffers& b) {
             return XEMBA_GetSlowSweep(nullptr, 315e6, 315.01e6, &b.points, 1024, 16, 0, 0);
         },
         kNullPointer},
        {"fast null trace",
         [](Buffers& b) { return XEMBA_GetFastSweep(nullptr, 300e6, 301e6, &b.points, 64, 0, 0); },
         kNullPointer},
        {"slow negative capacity",
         [](Buffers& b) {
             // The runner accepts a count of 0 or kCells afterwards, and -5 is neither, so this
             // row passes only if the refused call sets the count to 0.
             b.points = -5;
             return Slow(b, 315e6, 315.01e6, 1024);
         },
         kBadCount},
        {"slow NaN start", [](Buffers& b) { return Slow(b, kNaN, 315e6, 1024); }, kBadFrequency},
        {"slow infinite stop", [](Buffers& b) { return Slow(b, 315e6, kInf, 1024); },
         kBadFrequency},
        {"slow start above stop", [](Buffers& b) { return Slow(b, 316e6, 315e6, 1024); },
         kBadFrequency},
        {"slow negative start", [](Buffers& b) { return Slow(b, -490e3, 510e3, 1024); },
         kBadFrequency},
        {"slow stop above 4.4 GHz", [](Buffers& b) { return Slow(b, 4.4e9, 4.41e9, 1024); },
         kBadFrequency},
        {"slow FFT not a power of two", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, 1000); },
         kBadFftSize},
        {"slow FFT too small", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, 32); },
         kBadFftSize},
        {"slow FFT too large", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, 8192); },
         kBadFftSize},
        {"slow FFT zero", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, 0); }, kBadFftSize},
        {"slow FFT negative", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, -1024); },
         kBadFftSize},
        {"slow FFT most negative",
         [](Buffers& b) { return Slow(b, 315e6, 315.01e6, std::numeric_limits<int32_t>::min()); },
         kBadFftSize},
        {"slow zero averages", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, 1024, 0); },
         kBadCount},
        {"slow huge averages", [](Buffers& b) { return Slow(b, 315e6, 315.01e6, 1024, 1 << 30); },
         kBadCount},
        {"slow full band at FFT 4096", [](Buffers& b) { return Slow(b, 0.0, 4.4e9, 4096); },
         kTooManyPoints},
        {"fast FFT too large", [](Buffers& b) { return Fast(b, 300e6, 400e6, 512); }, kBadFftSize},
        {"fast FFT too small", [](Buffers& b) { return Fast(b, 300e6, 400e6, 8); }, kBadFftSize},
        {"fast span reversed", [](Buffers& b) { return Fast(b, 355e6, 345e6, 64); }, kBadFrequency},
        {"fast NaN stop", [](Buffers& b) { return Fast(b, 300e6, kNaN, 64); }, kBadFrequency},
        // I/Q capture.
        {"iq null I",
         [](Buffers& b) {
             return XEMBA_GetIQDataPacket(nullptr, b.q.data(), &b.centerHz, kCells, 0);
         },
         kNullPointer},
        {"iq null Q",
         [](Buffers& b) {
             return XEMBA_GetIQDataPacket(b.i.data(), nullptr, &b.centerHz, kCells, 0);
         },
         kNullPointer},
        {"iq null center",
         [](Buffers& b) {
             return XEMBA_GetIQDataPacket(b.i.data(), b.q.data(), nullptr, kCells, 0);
         },
         kNullPointer},
        {"iq zero samples", [](Buffers& b) { return IQ(b, 0); }, kBadCount},
        {"iq negative samples", [](Buffers& b) { return IQ(b, -4096); }, kBadCount},
        {"iq huge sample count", [](Buffers& b) { return IQ(b, 1 << 30); }, kBadCount},
        {"iq NaN center",
         [](Buffers& b) {
             b.centerHz = kNaN;
             return IQ(b, kCells);
         },
         kBadFrequency},
        {"iq negative center",
         [](Buffers& b) {
             b.centerHz = -1.0;
             return IQ(b, kCells);
         },
         kBadFrequency},
        {"iq center above range",
         [](Buffers& b) {
             // Above the 4.4 GHz at which the sweep rows place the upper end of the range.
             b.centerHz = 5e9;
             return IQ(b, kCells);
         },
         kBadFrequency},
        // Tracking generator.
        {"tg null levels",
         [](Buffers&) { return XEMBA_ProcTGSweep(nullptr, 1e6, 1e6, 10, 0, 1.0, 0); },
         kNullPointer},
        {"tg zero points", [](Buffers& b) { return Tg(b, 1e6, 1e6, 0); }, kBadCount},
        {"tg negative points", [](Buffers& b) { return Tg(b, 1e6, 1e6, -1000); }, kBadCount},
        {"tg huge points", [](Buffers& b) { return Tg(b, 1e6, 0.0, 2000000000); }, kBadCount},
        {"tg NaN start", [](Buffers& b) { return Tg(b, kNaN, 1e6, 10); }, kBadFrequency},
        {"tg infinite step", [](Buffers& b) { return Tg(b, 1e6, kInf, 10); }, kBadFrequency},
        {"tg last point beyond range", [](Buffers& b) { return Tg(b, 4.39e9, 1e9, 10); },
         kBadFrequency},
        {"tg probe NaN frequency", [](Buffers&) { return XEMBA_SetTGFreqAtten(kNaN, 30); },
         kBadFrequency},
        {"tg probe negative attenuation", [](Buffers&) { return XEMBA_SetTGFreqAtten(0.0, -1); },
         kBadSetting},
        {"tg probe huge attenuation", [](Buffers&) { return XEMBA_SetTGFreqAtten(0.0, 1000); },
         kBadSetting},
        // Front end.
        {"configure 7 dB", [](Buffers&) { return XEMBA_Configure(7.0, 1, 1, 1, 0, 0, 0); },
         kBadSetting},
        {"configure NaN attenuation",
         [](Buffers&) { return XEMBA_Configure(kNaN, 1, 1, 1, 0, 0, 0); }, kBadSetting},
        {"configure mixer 2", [](Buffers&) { return XEMBA_Configure(10.0, 2, 1, 1, 0, 0, 0); },
         kBadSetting},
        {"configure sensitivity 3",
         [](Buffers&) { return XEMBA_Configure(10.0, 1, 3, 1, 0, 0, 0); }, kBadSetting},
        {"configure sensitivity -1",
         [](Buffers&) { return XEMBA_Configure(10.0, 1, -1, 1, 0, 0, 0); }, kBadSetting},
        {"configure decimation 3", [](Buffers&) { return XEMBA_Configure(10.0, 1, 1, 3, 0, 0, 0); },
         kBadSetting},
        {"configure decimation 32",
         [](Buffers&) { return XEMBA_Configure(10.0, 1, 1, 32, 0, 0, 0); }, kBadSetting},
        {"configure decimation 0", [](Buffers&) { return XEMBA_Configure(10.0, 1, 1, 0, 0, 0, 0); },
         kBadSetting},
    };
    return calls;
}

// The parameter is a row's index rather than the row itself, so the test and the name generator
// both look it up in the same table.
class BadArguments : public testing::TestWithParam<size_t> {};

TEST_P(BadArguments, AreRefusedWithTheirCodeAndWriteNothing) {
    // Begins each row with a successful start, so that a refusal comes from the argument and not
    // from a session that is not running.
    ASSERT_EQ(simtest::Start(), 0);
    const BadCall& bad = BadCalls()[GetParam()];
    SCOPED_TRACE(bad.what);
    Buffers buffers;
    const double centerBefore = buffers.centerHz;
    const bool centerPoisoned = std::isnan(centerBefore);
    EXPECT_EQ(bad.call(buffers), bad.code);
    // Compares all 64 cells, so a single value written before the refusal is enough to fail the
    // row.
    EXPECT_EQ(buffers.levels, std::vector<double>(kCells, kSentinel));
    EXPECT_EQ(buffers.i, std::vector<int32_t>(kCells, 99));
    EXPECT_EQ(buffers.q, std::vector<int32_t>(kCells, 99));
    // A refused sweep may either clear the count or leave it alone, but it must not report some
    // other number of points.
    EXPECT_TRUE(buffers.points == 0 || buffers.points == kCells) << buffers.points;
    // The centers that the rows put in, NaN included, all differ from 0, so this fails only if the
    // call cleared the field.
    EXPECT_TRUE(centerPoisoned || buffers.centerHz != 0.0);
}

// The end of Range is exclusive, so the indexes run from 0 to the last row, and a new row is
// picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Table, BadArguments, testing::Range<size_t>(0, BadCalls().size()),
                         [](const testing::TestParamInfo<size_t>& param) {
                             std::string name = BadCalls()[param.param].what;
                             for (char& c : name) {
                                 // The cast is needed because isalnum is undefined for negative
                                 // values, which a plain char can hold.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// The count operations answer 0 wherever the sweep would refuse.
TEST(BadArguments, CountsAreZeroWhereTheSweepRefuses) {
    ASSERT_EQ(simtest::Start(), 0);
    // A count has no room for an error code here, so 0 is the only sign of a refusal, whatever the
    // cause.
    EXPECT_EQ(XEMBA_GetSlowSweepCount(kNaN, 315e6, 1024, 0), 0);
    EXPECT_EQ(XEMBA_GetSlowSweepCount(316e6, 315e6, 1024, 0), 0);
    EXPECT_EQ(XEMBA_GetSlowSweepCount(315e6, 316e6, 1000, 0), 0);
    // The limit on points holds for the count too: it answers 0 rather than the large number the
    // sweep would need.
    EXPECT_EQ(XEMBA_GetSlowSweepCount(0.0, 4.4e9, 4096, 0), 0);
    EXPECT_EQ(XEMBA_GetFastSweepCount(300e6, kInf, 64), 0);
    EXPECT_EQ(XEMBA_GetFastSweepCount(300e6, 400e6, 512), 0);
    EXPECT_EQ(XEMBA_GetFastSweepCount(-1e6, 400e6, 64), 0);
}

// A refused Configure keeps the previous front end.
TEST(BadArguments, RefusedConfigureKeepsTheFrontEnd) {
    ASSERT_EQ(simtest::Start(), 0);
    ASSERT_EQ(XEMBA_Configure(0.0, 1, 1, 1, 0, 0, 0), 0);
    // Taken at 0 dB attenuation as the reference for the sweep after the refusal, with the same
    // span and FFT size.
    const std::vector<double> before = simtest::SlowSweep(1000e6, 1001e6, 1024);
    // Attenuation changes from 0 to 15 along with the refused decimation 3. A Configure that
    // stored the attenuation before it checked the decimation would return the right code and
    // still change the next sweep.
    ASSERT_EQ(XEMBA_Configure(15.0, 1, 1, 3, 0, 0, 0), kBadSetting);
    const std::vector<double> after = simtest::SlowSweep(1000e6, 1001e6, 1024);
    // Compares the mean power over the whole trace within 0.3 dB, not point by point, so that
    // small differences between two sweeps do not fail the test.
    EXPECT_NEAR(simtest::MeanPowerDbm(after, 0, after.size()),
                simtest::MeanPowerDbm(before, 0, before.size()), 0.3);
}

}  // namespace
