// The schedule of a series, as arithmetic on times that the tests choose.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "SeriesProgress.h"
#include "SweepSchedule.h"

namespace {

using Clock = SweepSchedule::Clock;
using std::chrono::milliseconds;

// Checks when a series takes its next trace, how long it waits before it, and what its progress
// line prints. The schedule is given a plan and a start time and is then asked about a trace index
// and a current time, so nothing here sleeps or reads a clock. A plan lists the count of traces (0
// for no limit), the interval in seconds, an optional duration in seconds and the sweeps averaged
// into a trace. The start lies an hour past the clock's epoch, so confusing a time since the epoch
// with a time since the start would show.
const Clock::time_point kStart = Clock::time_point() + std::chrono::hours(1);

// The index counts from 0, so a count of 3 takes 0, 1 and 2 and refuses 3. Without a duration the
// current time makes no difference, even five hours on.
TEST(SweepSchedule, TakesTheCountAskedForAndNoMore) {
    const SweepSchedule schedule({3, 0.0, std::nullopt, 1}, kStart);
    EXPECT_TRUE(schedule.Takes(0, kStart));
    EXPECT_TRUE(schedule.Takes(2, kStart + std::chrono::hours(5)));
    EXPECT_FALSE(schedule.Takes(3, kStart));
}

TEST(SweepSchedule, WithoutACountOrDurationGoesOnForEver) {
    const SweepSchedule schedule({0, 1.0, std::nullopt, 1}, kStart);
    EXPECT_TRUE(schedule.Takes(1000000, kStart + std::chrono::hours(24 * 365)));
}

// Due times are counted from the start, not from when the previous trace ran, so a delay does not
// push later traces back: trace 4 is due at 4 * 0.25 s = 1000 ms. Trace 1 was due at 250 ms, so at
// 300 ms the wait is zero rather than negative.
TEST(SweepSchedule, ATraceIsDueAnIntervalAfterTheOneBefore) {
    const SweepSchedule schedule({0, 0.25, std::nullopt, 1}, kStart);
    EXPECT_EQ(schedule.DueAt(0), kStart);
    EXPECT_EQ(schedule.DueAt(4), kStart + milliseconds(1000));
    // Waiting before trace 4, 300 ms into the run; a late trace waits for nothing.
    EXPECT_EQ(schedule.WaitBefore(4, kStart + milliseconds(300)), milliseconds(700));
    EXPECT_EQ(schedule.WaitBefore(1, kStart + milliseconds(300)), Clock::duration::zero());
    EXPECT_DOUBLE_EQ(schedule.Elapsed(kStart + milliseconds(1500)), 1.5);
}

struct DurationRow {
    const char* name;
    double durationSeconds;
    // Traces already taken, which is also the index of the one asked about.
    int traces;
    int nowMs;
    bool takes;
};

class DurationCase : public ::testing::TestWithParam<DurationRow> {};

// Sweeps due every 50 ms for 0.12 s: at 0, 50 and 100 ms, not at 150 ms; a late sweep counts
// from when it would start. A duration of 0 still takes the first sweep, and only it.
TEST_P(DurationCase, EndsAtTheFirstSweepDueAfterIt) {
    const DurationRow& row = GetParam();
    const SweepSchedule schedule({0, 0.05, row.durationSeconds, 1}, kStart);
    EXPECT_EQ(schedule.Takes(row.traces, kStart + milliseconds(row.nowMs)), row.takes);
}

// The later of the due time and the current time is what counts against the duration. Trace 2 is
// due at 100 ms: asked at 100 it fits within 120 ms, asked at 130 it does not. Trace 3 is refused
// even at 0 ms, as it is due at 150. Trace 0 is exempt, and so is taken at 500 ms.
INSTANTIATE_TEST_SUITE_P(
    Rows, DurationCase,
    ::testing::Values(DurationRow{"FirstAlways", 0.12, 0, 500, true},
                      DurationRow{"SecondOnTime", 0.12, 1, 0, true},
                      DurationRow{"ThirdOnTime", 0.12, 2, 100, true},
                      DurationRow{"ThirdLatePastTheDuration", 0.12, 2, 130, false},
                      DurationRow{"FourthNever", 0.12, 3, 0, false},
                      DurationRow{"ZeroDurationTakesTheFirst", 0.0, 0, 0, true},
                      DurationRow{"ZeroDurationTakesNoSecond", 0.0, 1, 0, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(SeriesProgress, ShowsWhichSweepOfHowManyAndWipesItsLineAtTheEnd) {
    char* text = nullptr;
    size_t size = 0;
    std::FILE* terminal = open_memstream(&text, &size);
    ASSERT_NE(terminal, nullptr);
    {
        const SeriesProgress counted(terminal, 2);
        counted.Show(1, 0.3);
        counted.Show(2, 1.5);
        const SeriesProgress endless(terminal, 0);
        endless.Show(7, 12.0);
    }
    // Closing flushes the stream and brings text and size up to date; the buffer stays allocated
    // and belongs to the caller, who must free it.
    std::fclose(terminal);
    const std::string shown(text, size);
    std::free(text);
    // Each Show goes back to the start of the line and clears it before writing. The two wipes at
    // the end come from the two objects leaving their block.
    EXPECT_EQ(shown,
              "\r\033[KSweep 1 of 2, 0.3 s\r\033[KSweep 2 of 2, 1.5 s\r\033[KSweep 7, 12.0 s"
              "\r\033[K\r\033[K");
}

}  // namespace
