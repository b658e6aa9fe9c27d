// One trace as CSV, long traces included (their rows are formatted in parts, side by side).
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "TraceCsv.h"

namespace {

// Checks the text made of one trace, from the comment lines down to the last row. The x column is
// written in plain fixed notation and the values in their shortest form, which may use an
// exponent. Columns supplies one fixed description, so a test varies just the axis and whether the
// trace is two halves set side by side. The long traces are compared with rows put together one at
// a time from Fixed and Shortest.
TraceColumns Columns(TraceAxis axis, bool halves = false) {
    return TraceColumns{"fast",
                        "instrument library libxemba.so.1",
                        "center-mhz=350",
                        "XEMBA_GetFastSweep returned 0. SweepSize = 3",
                        "frequency_hz",
                        halves ? "i,q" : "level_dbm",
                        axis,
                        halves};
}

// Without a format, to_chars picks the shortest text that reads back as the same double. That
// never exceeds 24 characters, so the error code can go unread.
std::string Shortest(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

std::string Fixed(double value) {
    std::string text;
    AppendFixed(text, value);
    return text;
}

struct FixedRow {
    double value;
    const char* text;
};

// Frequencies and times never switch to an exponent, whatever their size, and read back as the
// same double.
TEST(TraceCsv, FixedNotationIsPlainAndReadsBackTheSameDouble) {
    const FixedRow rows[] = {
        {315e6, "315000000"},
        {314950476.1904762, "314950476.1904762"},
        {4.4e9, "4400000000"},
        {1e-7, "0.0000001"},
        {0.1, "0.1"},
        {-2.5e-6, "-0.0000025"},
        {1e22, "10000000000000000000000"},
        {0.0, "0"},
    };
    for (const FixedRow& row : rows) EXPECT_EQ(Fixed(row.value), row.text);
    // The extremes need more than 300 characters in fixed notation: 5e-324 begins with 323 zeros
    // after the point, and the largest double has 309 digits. A short buffer in AppendFixed would
    // fail here.
    for (const double value : {5e-324, 1.7976931348623157e308, 1.0 / 3.0, 486111.1111 / 7}) {
        const std::string text = Fixed(value);
        EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        double back = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

TEST(TraceCsv, WritesTheCommentLinesTheHeaderAndOneRowPerPoint) {
    // The level -1e-7 comes out as -1e-07, while the x column would spell a number of that size
    // without an exponent.
    const double trace[] = {-90.5, -1e-7, 12};
    EXPECT_EQ(TraceCsv(Columns(TraceAxis::Steps(1e6, 0.5)), trace, 3),
              "# sweepdemo-cli fast\n"
              "# instrument library libxemba.so.1\n"
              "# settings: center-mhz=350\n"
              "# result: XEMBA_GetFastSweep returned 0. SweepSize = 3\n"
              "# points: 3\n"
              "frequency_hz,level_dbm\n"
              "1000000,-90.5\n"
              "1000000.5,-1e-07\n"
              "1000001,12\n");
}

TEST(TraceCsv, PutsTheTracesHalvesSideBySide) {
    // Four values make two rows: 1 and 2 are the first half and go to i, -3 and -4 are the second
    // and go to q. The points line counts rows, hence 2.
    const double trace[] = {1, 2, -3, -4};
    const std::string text = TraceCsv(Columns(TraceAxis::Steps(0, 1), true), trace, 4);
    EXPECT_EQ(text.substr(text.find("# points")),
              "# points: 2\nfrequency_hz,i,q\n0,1,-3\n1,2,-4\n");
}

// A full-band sweep's rows, byte for byte those of one row after the other.
TEST(TraceCsv, ALongTraceReadsAsItsRowsOneAfterTheOther) {
    // All three counts are odd, so an even number of parts cannot share the rows equally, and a
    // row lost or doubled where two parts meet would show.
    for (const int points : {16383, 100125, 250001}) {
        const TraceAxis axis = TraceAxis::Sweep(2200e6, 4400e6, points);
        std::vector<double> trace(static_cast<size_t>(points));
        std::string rows;
        for (int k = 0; k < points; ++k) {
            // The levels change from row to row in value and in length, so parts joined in the
            // wrong order would alter the text.
            trace[static_cast<size_t>(k)] = -95.0 + std::sin(k * 0.37) * 7.123456789;
            rows += Fixed(axis.At(k)) + "," + Shortest(trace[static_cast<size_t>(k)]) + "\n";
        }
        const std::string text = TraceCsv(Columns(axis), trace.data(), points);
        const std::string header = "frequency_hz,level_dbm\n";
        ASSERT_EQ(text.substr(text.find(header) + header.size()), rows) << points << " points";
    }
}

}  // namespace
