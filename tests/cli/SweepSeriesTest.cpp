// The schedule of a series, on a document whose sweeps this test makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "SweepSeries.h"

namespace {

// Drives a whole series with invented sweeps and looks at the traces it hands over and the status
// it ends with. Run builds a series on the shared document; for each sweep the series calls
// TakeSweep, which fills the document, and each finished trace goes to a taker that stores it and
// says whether to go on. Tests set the failure, size and stop fields before the run and read the
// status and sweep count after it. The levels follow from the sweep's number, so a trace shows
// which sweeps went into it.
class Series : public ::testing::Test {
protected:
    // Sweep n (from 1) holds three points at n, n + 1 and n + 2 dBm.
    int TakeSweep() {
        ++sweeps_;
        double* trace = doc_.BeginTrace(3);
        for (int k = 0; k < 3; ++k) trace[k] = sweeps_ + k;
        doc_.CompleteTrace(points_);
        // The trace is completed even when the sweep fails, so the returned status is the only
        // sign of failure. Sweeps count from 1, so a failAt_ of 0 never matches.
        return sweeps_ == failAt_ ? 1 : 0;
    }

    std::vector<LoggedTrace> Run(const SeriesPlan& plan, std::FILE* progress = nullptr) {
        std::vector<LoggedTrace> traces;
        SweepSeries series(
            plan, doc_, [this] { return TakeSweep(); }, progress);
        status_ = series.Run([&](LoggedTrace trace) {
            traces.push_back(std::move(trace));
            // The size is at least 1 after the push, so the default stopAfter_ of 0 never stops a
            // series.
            return traces.size() != stopAfter_;
        });
        return traces;
    }

    CSweepDemoDoc doc_;
    int sweeps_ = 0;
    int failAt_ = 0;
    int32_t points_ = 3;
    size_t stopAfter_ = 0;  // the trace whose taker says stop
    int status_ = -1;
};

TEST_F(Series, TakesTheCountAskedFor) {
    const std::vector<LoggedTrace> traces = Run({3, 0.0, std::nullopt, 1});
    EXPECT_EQ(status_, 0);
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[2].levels, (std::vector<double>{3, 4, 5}));
    EXPECT_LE(traces[0].elapsedSeconds, traces[1].elapsedSeconds);
}

// The count is of traces, not sweeps: two traces of two sweeps take four. Averaging 3 and 4 dBm as
// powers gives about 3.53 dBm, where the plain mean of the decibels would be 3.5.
TEST_F(Series, AveragesTheSweepsOfEachTraceInLinearPower) {
    const std::vector<LoggedTrace> traces = Run({2, 0.0, std::nullopt, 2});
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_EQ(sweeps_, 4);
    // Sweeps 3 and 4 at point 0: 3 and 4 dBm.
    EXPECT_DOUBLE_EQ(traces[1].levels[0],
                     10 * std::log10((std::pow(10.0, 0.3) + std::pow(10.0, 0.4)) / 2));
}

// Sweeps 1 and 2 make the first trace. Sweep 4 fails as the second half of the next one, so the
// good sweep 3 is dropped with it and only one trace arrives.
TEST_F(Series, AFailedSweepEndsItWithItsStatusAndDropsItsTrace) {
    failAt_ = 4;
    const std::vector<LoggedTrace> traces = Run({5, 0.0, std::nullopt, 2});
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(traces.size(), 1u);
}

TEST_F(Series, ATakerThatCannotKeepATraceEndsItWithStatusOne) {
    stopAfter_ = 2;
    const std::vector<LoggedTrace> traces = Run({5, 0.0, std::nullopt, 1});
    EXPECT_EQ(status_, 1);
    EXPECT_EQ(traces.size(), 2u);
    EXPECT_EQ(sweeps_, 2);
}

// Run cannot be used here because the size has to change between two sweeps of one trace. The
// first sweep has three points and the second two; both return 0, so the final status of 1 comes
// from the series itself.
TEST_F(Series, ASweepOfOtherSizeThanTheFirstOfItsTraceIsAFailure) {
    const std::vector<LoggedTrace> traces = [&] {
        points_ = 3;
        SweepSeries series(
            {1, 0.0, std::nullopt, 2}, doc_,
            [this] {
                const int status = TakeSweep();
                points_ = 2;
                return status;
            },
            nullptr);
        std::vector<LoggedTrace> taken;
        status_ = series.Run([&](LoggedTrace trace) {
            taken.push_back(std::move(trace));
            return true;
        });
        return taken;
    }();
    EXPECT_EQ(status_, 1);
    EXPECT_TRUE(traces.empty());
}

TEST_F(Series, ADurationEndsItAtTheFirstSweepDueAfterIt) {
    const std::vector<LoggedTrace> traces = Run({0, 0.05, 0.12, 1});
    // Sweeps are due at 0, 0.05 and 0.10 s (a busy machine may start the last one too late);
    // the one due at 0.15 s is past the duration and never starts.
    EXPECT_GE(traces.size(), 1u);
    EXPECT_LE(traces.size(), 3u);
    for (const LoggedTrace& trace : traces) EXPECT_LT(trace.elapsedSeconds, 0.12);
    // Running out of time is a normal end, not a failure.
    EXPECT_EQ(status_, 0);
}

TEST_F(Series, ShowsWhichSweepOfHowManyOnTheTerminal) {
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    Run({2, 0.0, std::nullopt, 1}, terminal);
    // A stream open for both writing and reading must be repositioned between the two.
    std::rewind(terminal);
    std::string shown;
    for (int c = std::fgetc(terminal); c != EOF; c = std::fgetc(terminal)) shown += char(c);
    std::fclose(terminal);
    // The seconds are left out of the text sought, as they depend on how fast the machine runs.
    EXPECT_NE(shown.find("\r\033[KSweep 1 of 2, "), std::string::npos) << shown;
    EXPECT_NE(shown.find("\r\033[KSweep 2 of 2, "), std::string::npos) << shown;
    // Wiped at the end.
    EXPECT_EQ(shown.substr(shown.size() - 4), "\r\033[K");
}

}  // namespace
