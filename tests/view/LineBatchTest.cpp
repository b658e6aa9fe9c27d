// How far the line batch merges: a long trace must reach the painter as a few lines per column.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "LineBatch.h"

namespace {

TEST(LineBatch, MillionPointTraceBecomesAtMostTwoLinesPerColumn) {
    std::mt19937 random(3);
    LineBatch batch;
    constexpr int kPoints = 1000000;
    batch.MoveTo({10, 300});
    for (int i = 1; i < kPoints; ++i) {
        const int x = static_cast<int>(static_cast<double>(i) / kPoints * 629.0 + 10.0);
        batch.LineTo({x, 80 + static_cast<int>(random() % 400)});
    }
    batch.EndRun();
    const size_t lines = batch.ClosedLines().size() + batch.OpenEndedLines().size();
    // Per column: the line into it, and one line over the rows its points cover.
    EXPECT_LE(lines, 2u * 629u + 1u);
    EXPECT_GE(lines, 629u);
}

TEST(LineBatch, RunsCutByPenLiftsInOneColumnJoinIntoOneLine) {
    LineBatch batch;
    for (int run = 0; run < 50; ++run) {
        batch.MoveTo({40, 100 + run % 7});
        batch.LineTo({40, 120 - run % 5});
        batch.LineTo({40, 110});
    }
    batch.EndRun();
    ASSERT_EQ(batch.ClosedLines().size(), 1u);
    EXPECT_TRUE(batch.OpenEndedLines().empty());
    const QLine line = batch.ClosedLines()[0];
    EXPECT_EQ(std::min(line.y1(), line.y2()), 100);
    EXPECT_EQ(std::max(line.y1(), line.y2()), 120);
    EXPECT_EQ(line.x1(), 40);
    EXPECT_EQ(line.x2(), 40);
}

TEST(LineBatch, RunEndsWithoutItsEndPixel) {
    LineBatch batch;
    batch.MoveTo({5, 5});
    batch.LineTo({5, 9});
    batch.MoveTo({20, 20});
    batch.LineTo({25, 20});
    batch.MoveTo({30, 30});
    batch.LineTo({33, 34});
    batch.EndRun();
    // Straight lines lose their end pixel by shortening, any other line keeps its clip.
    ASSERT_EQ(batch.ClosedLines().size(), 2u);
    EXPECT_EQ(batch.ClosedLines()[0], QLine(5, 5, 5, 8));
    EXPECT_EQ(batch.ClosedLines()[1], QLine(20, 20, 24, 20));
    ASSERT_EQ(batch.OpenEndedLines().size(), 1u);
    EXPECT_EQ(batch.OpenEndedLines()[0], QLine(30, 30, 33, 34));
}

TEST(LineBatch, LinesOfNoLengthAreDropped) {
    LineBatch batch;
    batch.MoveTo({7, 7});
    batch.LineTo({7, 7});
    batch.LineTo({7, 7});
    batch.EndRun();
    EXPECT_TRUE(batch.Empty());
}

}  // namespace
