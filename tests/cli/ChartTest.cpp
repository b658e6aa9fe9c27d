// The chart of one trace: its ticks, titles and peak label laid out exactly, and drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <vector>

#include "AxisTicks.h"
#include "ChartLayout.h"
#include "ChartPicture.h"
#include "TraceChart.h"

namespace {

using namespace chart;

// 101 points from 300 to 400 MHz at -90 dBm, with a carrier of -3.25 dBm at 315 MHz.
std::vector<double> Spectrum() {
    // 101 points make 100 steps of 1 MHz, so index 15 lies at 300 + 15 = 315 MHz.
    std::vector<double> levels(101, -90.0);
    levels[15] = -3.25;
    return levels;
}

std::vector<std::string> Labels(const std::vector<Tick>& ticks) {
    std::vector<std::string> labels;
    for (const Tick& tick : ticks) labels.push_back(tick.label);
    return labels;
}

TEST(ChartLayout, TicksTheFrequencyInMHzAndTheLevelInDBmAndLabelsThePeak) {
    const std::vector<double> levels = Spectrum();
    const ChartTrace trace =
        SingleTraceChart("fast: center-mhz=350", "level_dbm", false, 300e6, 400e6, levels, {});
    const Layout layout = LayOut(trace);
    EXPECT_EQ(layout.title, "fast: center-mhz=350");
    EXPECT_EQ(layout.xTitle, "Frequency (MHz)");
    EXPECT_EQ(layout.yTitle, "Level (dBm)");
    EXPECT_EQ(Labels(layout.xTicks),
              (std::vector<std::string>{"300", "320", "340", "360", "380", "400"}));
    EXPECT_EQ(layout.xTicks.front().position, kPlotLeft);
    EXPECT_EQ(layout.xTicks.back().position, kPlotLeft + kPlotWidth);
    // Frequencies go in as Hz and are laid out in MHz: 320 is (320 - 300) / 100, a fifth of the
    // way across.
    EXPECT_EQ(layout.xTicks[1].position, kPlotLeft + kPlotWidth / 5);
    // The highest level is -3.25, so a tick at 0 shows that the axis reaches above the peak.
    EXPECT_EQ(Labels(layout.yTicks), (std::vector<std::string>{"-80", "-60", "-40", "-20", "0"}));
    // Level ticks go up the plot, all inside it.
    for (size_t k = 1; k < layout.yTicks.size(); ++k) {
        // Pixels count downwards from the top, so a higher level has a smaller position.
        EXPECT_LT(layout.yTicks[k].position, layout.yTicks[k - 1].position);
    }
    EXPECT_GT(layout.yTicks.front().position, kPlotTop);
    EXPECT_LT(layout.yTicks.front().position, kPlotTop + kPlotHeight);
    ASSERT_TRUE(layout.peak);
    EXPECT_EQ(layout.peak->index, 15);
    EXPECT_EQ(layout.peak->label, "Peak: 315 MHz, -3.25 dBm");
    // PixelX takes the axis's unit, MHz here, not the trace's Hz.
    EXPECT_EQ(layout.peak->pixelX, PixelX(layout, 315.0));
    EXPECT_EQ(layout.peak->pixelY, PixelY(layout, -3.25));
    EXPECT_TRUE(layout.notice.empty());
}

// The value column's header and the kind of axis go in; the titles and the peak label must come
// out. firstX and lastX are in Hz or, on a time axis, in seconds.
struct UnitRow {
    const char* name;
    const char* valueHeader;
    bool timeAxis;
    double firstX;
    double lastX;
    const char* xTitle;
    const char* yTitle;
    const char* peak;
};

class ChartUnits : public ::testing::TestWithParam<UnitRow> {};

TEST_P(ChartUnits, NameTheAxesAndThePeakInTheTracesUnits) {
    const UnitRow& row = GetParam();
    // The peak is 7.125 at index 1 of five points, a quarter of the way along: 2 to 6 MHz puts it
    // at 3 MHz, 314.95 to 315.05 MHz at 314.975 MHz, and 0 to 0.004 s at 0.001 s.
    const std::vector<double> values = {-1.5, 7.125, 2.0, 3.0, 4.0};
    const Layout layout = LayOut(
        SingleTraceChart("t", row.valueHeader, row.timeAxis, row.firstX, row.lastX, values, {}));
    EXPECT_EQ(layout.xTitle, row.xTitle);
    EXPECT_EQ(layout.yTitle, row.yTitle);
    ASSERT_TRUE(layout.peak);
    EXPECT_EQ(layout.peak->label, row.peak);
}

// Levels are labelled with two decimals. 7.125 is exact in binary and so a true tie, which rounds
// to the even digit, 7.12; the hertz and percent labels keep all three decimals.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ChartUnits,
    ::testing::Values(UnitRow{"generator", "level_db", false, 2e6, 6e6, "Frequency (MHz)",
                              "Level (dB)", "Peak: 3 MHz, 7.12 dB"},
                      UnitRow{"slow_sweep", "level_dbm", false, 314.95e6, 315.05e6,
                              "Frequency (MHz)", "Level (dBm)", "Peak: 314.975 MHz, 7.12 dBm"},
                      UnitRow{"fm", "deviation_hz", true, 0.0, 0.004, "Time (s)", "Deviation (Hz)",
                              "Peak: 0.001 s, 7.125 Hz"},
                      UnitRow{"am", "amplitude_pct", true, 0.0, 0.004, "Time (s)", "Amplitude (%)",
                              "Peak: 0.001 s, 7.125 %"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ChartLayout, ATraceWithoutAFiniteValueSaysSoAndMarksNoPeak) {
    // A plain maximum would pick the positive infinity as the peak, so values that are not finite
    // have to be passed over.
    const std::vector<double> values = {NAN, INFINITY, -INFINITY};
    const Layout layout = LayOut(SingleTraceChart("t", "level_dbm", false, 1e6, 3e6, values, {}));
    EXPECT_EQ(layout.notice, kNoFiniteValues);
    EXPECT_FALSE(layout.peak);
    // With no level to take a range from, the axis still gets ticks.
    EXPECT_FALSE(layout.yTicks.empty());
}

TEST(ChartLayout, LevelsAtTheEndsOfTheDoublesAreLaidOutInsideThePlot) {
    // The span is 3.4e308, beyond the largest double of about 1.8e308, so simply subtracting low
    // from high would give infinity and spoil each position computed from it.
    const std::vector<double> values = {-1.7e308, 1.7e308, 0.0};
    const Layout layout = LayOut(SingleTraceChart("t", "level_dbm", false, 1e6, 3e6, values, {}));
    ASSERT_TRUE(layout.peak);
    EXPECT_EQ(layout.peak->index, 1);
    EXPECT_GT(layout.peak->pixelY, kPlotTop);
    EXPECT_LT(PixelY(layout, -1.7e308), kPlotTop + kPlotHeight);
    // The two extremes are equally far from zero, so zero falls in the middle of the plot.
    EXPECT_EQ(PixelY(layout, 0.0), kPlotTop + kPlotHeight / 2);
}

TEST(ChartLayout, TheHoldWidensTheLevelAxisAndTheLastSweepKeepsThePeak) {
    LastSweepHold series;
    // The hold is taken point by point: -10 beats -20, 40 beats -30, and the NaN gives way to -25.
    const std::vector<double> first = {-10, 40, NAN};
    const std::vector<double> last = {-20, -30, -25};
    series.Add(1e6, 3e6, first);
    series.Add(1e6, 3e6, last);
    const ChartTrace trace = series.Chart("fast: x", "level_dbm");
    EXPECT_EQ(std::vector<double>(trace.second.begin(), trace.second.end()),
              (std::vector<double>{-10, 40, -25}));
    EXPECT_EQ(trace.secondName, "max hold of 2 sweeps");
    const Layout layout = LayOut(trace);
    // The axis must make room for the hold's 40 although the last sweep gets no higher than -20.
    // The peak label still names that -20, at the first point, 1 MHz.
    EXPECT_GT(layout.yHigh, 40.0);
    ASSERT_TRUE(layout.peak);
    EXPECT_EQ(layout.peak->label, "Peak: 1 MHz, -20.00 dBm");
}

TEST(AxisTicks, AreRoundAndFewWhateverTheRange) {
    EXPECT_EQ(TickValues(300, 400), (std::vector<double>{300, 320, 340, 360, 380, 400}));
    // The ends need not be ticks: the multiples of 20 between -94.3 and 1.1 run from -80 to 0.
    EXPECT_EQ(TickValues(-94.3, 1.1), (std::vector<double>{-80, -60, -40, -20, 0}));
    // A range of no width gives its one value as the only tick.
    EXPECT_EQ(TickValues(-47.25, -47.25), (std::vector<double>{-47.25}));
    // Steps of 0.0001 from 0.0079 to 0.0084 make six ticks; losing an end to rounding would leave
    // five.
    EXPECT_EQ(TickValues(0.0079, 0.00843).size(), 6u);
    // A reversed range or a NaN bound gives no ticks.
    EXPECT_TRUE(TickValues(2, 1).empty());
    EXPECT_TRUE(TickValues(NAN, 1).empty());
    // Ranges too wide to count or too narrow for their magnitude end, with a bounded number.
    EXPECT_LE(TickValues(-1e308, 1e308).size(), 50u);
    // Doubles near 1e20 lie 16384 apart, so adding 1 changes nothing, and a loop that added such a
    // step to its value would never advance.
    EXPECT_LE(TickValues(1e20, 1e20 + 1).size(), 50u);
    // A stray millionth, such as arithmetic can leave on a tick, is dropped from the label, while
    // a value that is itself small keeps its digits.
    EXPECT_EQ(TickLabel(315.000001), "315");
    EXPECT_EQ(TickLabel(-0.0005), "-0.0005");
}

bool White(const QImage& image) {
    // Same size and format as the image, so that the comparison turns on the pixels alone.
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    return image == white;
}

TEST(ChartPicture, DrawsTheTraceTheTicksAndThePeakMarker) {
    const std::vector<double> levels = Spectrum();
    const ChartTrace trace = SingleTraceChart("fast", "level_dbm", false, 300e6, 400e6, levels, {});
    const QImage image = DrawChart(trace);
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    // Laid out again from the same trace to learn where the picture should have its parts, instead
    // of fixing coordinates here.
    const Layout layout = LayOut(trace);
    // The marker's red just above the peak, the peak label to its right, where there is room.
    const QRgb marker = image.pixel(layout.peak->pixelX, layout.peak->pixelY - 7);
    // Bounds instead of an exact red leave room for blended edges.
    EXPECT_GT(qRed(marker), 150);
    EXPECT_LT(qGreen(marker), 80);
    EXPECT_FALSE(White(image.copy(layout.peak->pixelX + 10, layout.peak->pixelY - 16, 150, 16)));
    // The frequency labels below the plot move with the trace's frequencies.
    const int bottom = kPlotTop + kPlotHeight;
    // The end ticks sit on the plot's edges, so 40 pixels more on each side take in their labels.
    const QRect labels(kPlotLeft - 40, bottom + 7, kPlotWidth + 80, 16);
    EXPECT_FALSE(White(image.copy(labels)));
    // The levels are the same and only the frequencies differ, so a change in this strip comes
    // from the labels.
    const QImage shifted =
        DrawChart(SingleTraceChart("fast", "level_dbm", false, 900e6, 1000e6, levels, {}));
    EXPECT_NE(image.copy(labels), shifted.copy(labels));
    // The floor at -90 dBm is drawn across the plot, in the trace's blue.
    const int floorY = PixelY(layout, -90.0);
    // 380 MHz is far from the carrier at 315 MHz, so the trace is at its floor here.
    const int x = PixelX(layout, 380.0);
    bool blue = false;
    // One row either side allows for the line's thickness and smoothing. White and grey have equal
    // red and blue, so the margin of 40 rules out background and grid.
    for (int y = floorY - 1; y <= floorY + 1; ++y) {
        blue |= qBlue(image.pixel(x, y)) > qRed(image.pixel(x, y)) + 40;
    }
    EXPECT_TRUE(blue);
}

}  // namespace
