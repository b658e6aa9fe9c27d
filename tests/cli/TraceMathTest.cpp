// Arithmetic over repeated sweeps: the holds of odd levels, and the timestamps of the log.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "SweepLog.h"
#include "TraceMath.h"

namespace {

// Checks the point-by-point maximum and minimum held over repeated sweeps, and the text form of a
// log's timestamps. A hold is a vector that starts empty and is passed to HoldExtremes once a
// sweep, with the flag choosing highest or lowest; it carries all the state from one sweep to the
// next. Timestamps are checked from fixed millisecond counts, so the current time plays no part.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each column one point over three sweeps: the hold is the extreme of its finite values, or NaN
// while it has seen none.
TEST(Holds, KeepTheExtremesOfTheFiniteLevelsOnly) {
    // The third column meets +inf, -70 and -inf, so both of its holds must be -70: an infinity may
    // neither win nor displace a finite level.
    const std::vector<std::vector<double>> sweeps = {
        {kNan, -50.0, kInf, kNan, -kInf},
        {-60.0, kNan, -70.0, kNan, -80.0},
        {-55.0, -40.0, -kInf, kNan, kInf},
    };
    std::vector<double> highest;
    std::vector<double> lowest;
    for (const std::vector<double>& sweep : sweeps) {
        HoldExtremes(highest, sweep, true);
        HoldExtremes(lowest, sweep, false);
    }
    const std::vector<double> high = {-55.0, -40.0, -70.0, kNan, -80.0};
    const std::vector<double> low = {-60.0, -50.0, -70.0, kNan, -80.0};
    for (size_t k = 0; k < high.size(); ++k) {
        // NaN is unequal to itself, so EXPECT_EQ would fail on a point that is rightly NaN.
        if (std::isnan(high[k])) {
            EXPECT_TRUE(std::isnan(highest[k]) && std::isnan(lowest[k])) << "point " << k;
            continue;
        }
        EXPECT_EQ(highest[k], high[k]) << "point " << k;
        EXPECT_EQ(lowest[k], low[k]) << "point " << k;
    }
}

// Any ordering comparison with NaN is false, so a plain maximum could keep the first NaN for good.
// The last, lower sweep shows that -90 is then held and not just overwritten.
TEST(Holds, AFirstSweepOfNanDoesNotStick) {
    std::vector<double> highest;
    HoldExtremes(highest, std::vector<double>{kNan}, true);
    HoldExtremes(highest, std::vector<double>{-90.0}, true);
    HoldExtremes(highest, std::vector<double>{-95.0}, true);
    EXPECT_EQ(highest[0], -90.0);
}

struct TimestampRow {
    long long milliseconds;  // since 1970
    const char* text;
};

TEST(SweepLogTimestamp, IsUtcToTheMillisecondWithThreeDigits) {
    // 1798973288123 ms leaves 123 after whole seconds, and those seconds leave 8 after whole
    // minutes, hence 08.123. The second row needs its 5 ms padded to 005.
    for (const TimestampRow& row : {TimestampRow{1798973288123, "2027-01-03T10:48:08.123Z"},
                                    TimestampRow{1798973288005, "2027-01-03T10:48:08.005Z"},
                                    TimestampRow{0, "1970-01-01T00:00:00.000Z"}}) {
        const std::chrono::system_clock::time_point time{
            std::chrono::milliseconds(row.milliseconds)};
        EXPECT_EQ(UtcTimestamp(time), row.text);
    }
}

}  // namespace
