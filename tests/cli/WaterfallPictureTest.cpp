// The waterfall picture: the reduced rows drawn as bands in the colour map, with the ticks and
// the colour bar of the levels shown.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>

#include "Waterfall.h"
#include "WaterfallRows.h"

namespace {

using namespace waterfall;

QImage Draw(const WaterfallRows& rows, double firstHz = 300e6, double lastHz = 303e6) {
    return DrawWaterfall({"fast", "dBm", firstHz, lastHz, rows.Cells()});
}

// Two sweeps of four points: the lowest level first, the highest last.
WaterfallRows TwoSweeps(double low, double high) {
    WaterfallRows rows(kWaterfallRows, kWaterfallColumns);
    const double first[] = {low, low + 1, low + 2, low + 3};
    const double second[] = {high - 3, high - 2, high - 1, high};
    rows.Add(0.0, first);
    rows.Add(1.0, second);
    return rows;
}

QImage Region(const QImage& image, int left, int top, int right, int bottom) {
    return image.copy(QRect(QPoint(left, top), QPoint(right, bottom)));
}

bool White(const QImage& image) {
    QImage white(image.size(), image.format());
    white.fill(Qt::white);
    return image == white;
}

constexpr int kBarRight = kPlotLeft + kPlotWidth + 50;

QImage LevelLabels(const QImage& image) {
    return Region(image, kBarRight + 8, kPlotTop - 8, kWidth - 1, kPlotTop + kPlotHeight + 8);
}

TEST(Waterfall, PaintsTheLowestAndHighestLevelsInTheMapsTwoEnds) {
    const QImage image = Draw(TwoSweeps(-120.0, -20.0));
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(Colour(0.0).rgb(), qRgb(0x44, 0x01, 0x54));
    EXPECT_EQ(Colour(1.0).rgb(), qRgb(0xfd, 0xe7, 0x25));
    // Point 0 of the first sweep: the plot's top left; point 3 of the second: its bottom right.
    EXPECT_EQ(image.pixel(kPlotLeft + 5, kPlotTop + 5), Colour(0.0).rgb());
    EXPECT_EQ(image.pixel(kPlotLeft + kPlotWidth - 5, kPlotTop + kPlotHeight - 5),
              Colour(1.0).rgb());
}

TEST(Waterfall, LabelsItsTicksWithTheRangesItShows) {
    const QImage first = Draw(TwoSweeps(-120.0, -20.0));
    const QImage same = Draw(TwoSweeps(-120.0, -20.0));
    const QImage shifted = Draw(TwoSweeps(-120.0, -20.0), 900e6, 903e6);
    const QImage otherLevels = Draw(TwoSweeps(-90.0, 10.0));
    const int bottom = kPlotTop + kPlotHeight;
    // Below the plot: the frequency labels; right of the colour bar: the level labels.
    const auto frequencyLabels = [&](const QImage& i) {
        return Region(i, kPlotLeft, bottom + 6, kPlotLeft + kPlotWidth, bottom + 22);
    };
    EXPECT_EQ(frequencyLabels(first), frequencyLabels(same));
    EXPECT_NE(frequencyLabels(first), frequencyLabels(shifted));
    EXPECT_NE(LevelLabels(first), LevelLabels(otherLevels));
    EXPECT_FALSE(White(frequencyLabels(first)));
}

// Each sweep's level, one row of the plot apart from the next sweep's band.
std::map<QRgb, int> BandHeights(const QImage& image, int column) {
    std::map<QRgb, int> heights;
    for (int y = kPlotTop; y < kPlotTop + kPlotHeight; ++y) ++heights[image.pixel(column, y)];
    return heights;
}

TEST(Waterfall, EvenlySpacedSweepsGetEqualBands) {
    WaterfallRows rows(kWaterfallRows, kWaterfallColumns);
    for (int s = 0; s < 4; ++s) {
        const double levels[] = {-100.0 + 20.0 * s, -100.0 + 20.0 * s};
        rows.Add(10.0 + 2.0 * s, levels);
    }
    const std::map<QRgb, int> heights = BandHeights(Draw(rows), kPlotLeft + 10);
    ASSERT_EQ(heights.size(), 4u);
    for (const auto& [colour, height] : heights) EXPECT_EQ(height, kPlotHeight / 4) << colour;
}

TEST(Waterfall, ALongSeriesFillsThePlotWithItsSweeps) {
    // Ten thousand sweeps, more than the rows: the carrier's column stays at the top of the map
    // in every band, and the floor below it.
    WaterfallRows rows(kWaterfallRows, kWaterfallColumns);
    std::vector<double> levels(kWaterfallColumns, -90.0);
    for (int s = 0; s < 10000; ++s) {
        levels[kWaterfallColumns / 2] = s % 7 == 0 ? 0.0 : -90.0 + s % 5;
        rows.Add(0.5 * s, levels);
    }
    EXPECT_LE(rows.Cells().rows, kWaterfallRows);
    const QImage image = Draw(rows);
    for (int y = kPlotTop; y < kPlotTop + kPlotHeight; ++y) {
        ASSERT_EQ(image.pixel(kPlotLeft + kPlotWidth / 2, y), Colour(1.0).rgb()) << "row " << y;
    }
    EXPECT_NE(image.pixel(kPlotLeft + 10, kPlotTop + kPlotHeight / 2), Colour(1.0).rgb());
}

TEST(Waterfall, AConstantLevelIsTheMiddleColourWithItsLevelOnTheBar) {
    const auto constant = [](double level) {
        WaterfallRows rows(kWaterfallRows, kWaterfallColumns);
        const double levels[] = {level, level, level};
        rows.Add(0.0, levels);
        rows.Add(1.0, levels);
        return Draw(rows);
    };
    const QImage image = constant(-47.25);
    EXPECT_EQ(image.pixel(kPlotLeft + kPlotWidth / 2, kPlotTop + kPlotHeight / 2),
              Colour(0.5).rgb());
    // The level's label beside the middle of the bar, and only there.
    const int middle = kPlotTop + kPlotHeight / 2;
    const QImage label = Region(image, kBarRight + 8, middle - 8, kWidth - 1, middle + 8);
    EXPECT_FALSE(White(label));
    EXPECT_TRUE(White(Region(image, kBarRight + 8, kPlotTop, kWidth - 1, middle - 20)));
    EXPECT_NE(LevelLabels(image), LevelLabels(constant(-12.5)));
}

TEST(Waterfall, LevelsThatAreNoneFiniteSaySoInsteadOfAScale) {
    WaterfallRows rows(kWaterfallRows, kWaterfallColumns);
    const double levels[] = {NAN, INFINITY, -INFINITY, NAN};
    rows.Add(0.0, levels);
    rows.Add(1.0, levels);
    const QImage image = Draw(rows);
    EXPECT_TRUE(White(LevelLabels(image)));
    // The notice, in white over the plot's middle, where the cells alone are not white.
    const QImage middle = Region(image, kPlotLeft + 100, kPlotTop + kPlotHeight / 2 - 10,
                                 kPlotLeft + kPlotWidth - 100, kPlotTop + kPlotHeight / 2 + 10);
    bool whitePixel = false;
    for (int y = 0; y < middle.height(); ++y) {
        for (int x = 0; x < middle.width(); ++x)
            whitePixel |= middle.pixel(x, y) == qRgb(255, 255, 255);
    }
    EXPECT_TRUE(whitePixel);
    // A finite level beside them brings the scale back.
    const double some[] = {NAN, -50.0, -40.0, NAN};
    rows.Add(2.0, some);
    EXPECT_FALSE(White(LevelLabels(Draw(rows))));
}

}  // namespace
