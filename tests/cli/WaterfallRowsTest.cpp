// A series reduced to a waterfall's cells: the highest level of each cell's points and sweeps,
// in memory of the picture's size whatever the series' length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "WaterfallRows.h"

namespace {

std::vector<double> Row(const WaterfallCells& cells, int r) {
    const double* row = cells.cells + static_cast<size_t>(r) * static_cast<size_t>(cells.columns);
    return std::vector<double>(row, row + cells.columns);
}

TEST(WaterfallRows, ACellHoldsTheHighestLevelOfItsPointsAndNaNOnlyWhereAllAre) {
    WaterfallRows rows(4, 3);
    const double levels[] = {-5, -1, -7, NAN, NAN, NAN, 2, INFINITY, 1};
    rows.Add(0.0, levels);
    const WaterfallCells cells = rows.Cells();
    ASSERT_EQ(cells.rows, 1);
    const std::vector<double> row = Row(cells, 0);
    EXPECT_EQ(row[0], -1.0);
    EXPECT_TRUE(std::isnan(row[1]));
    EXPECT_EQ(row[2], INFINITY);
}

TEST(WaterfallRows, FewerPointsThanColumnsSpreadEachPointOverItsColumns) {
    WaterfallRows rows(4, 6);
    const double levels[] = {-10, -20, -30};
    rows.Add(0.0, levels);
    EXPECT_EQ(Row(rows.Cells(), 0), (std::vector<double>{-10, -10, -20, -20, -30, -30}));
}

TEST(WaterfallRows, FullRowsMergeInPairsKeepingEachCellsHighestAndFirstStart) {
    WaterfallRows rows(4, 1);
    for (int s = 0; s < 9; ++s) {
        const double level[] = {s == 2 ? 50.0 : -double(s)};
        rows.Add(10.0 * s, level);
    }
    // Nine sweeps into four rows: after two merges, two rows of four and the ninth alone.
    const WaterfallCells cells = rows.Cells();
    ASSERT_EQ(cells.rows, 3);
    EXPECT_EQ(Row(cells, 0)[0], 50.0);
    EXPECT_EQ(Row(cells, 1)[0], -4.0);
    EXPECT_EQ(Row(cells, 2)[0], -8.0);
    EXPECT_EQ(std::vector<double>(cells.rowStarts, cells.rowStarts + 3),
              (std::vector<double>{0.0, 40.0, 80.0}));
    EXPECT_EQ(cells.endSeconds, 90.0);  // the last start plus the mean interval
    EXPECT_EQ(rows.Sweeps(), 9);
}

TEST(WaterfallRows, AnEndlessSeriesNeverTakesMoreRowsThanThePicture) {
    WaterfallRows rows(kWaterfallRows, 8);
    const double levels[] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int s = 0; s < 100000; ++s) {
        rows.Add(s, levels);
        ASSERT_LE(rows.Cells().rows, kWaterfallRows) << "sweep " << s;
    }
    EXPECT_GT(rows.Cells().rows, kWaterfallRows / 4);
}

}  // namespace
