// The line batch keeps the lines of each run as they came, and leaves the end pixel of its last
// one unpainted.
#include <gtest/gtest.h>

#include <vector>

#include "LineBatch.h"

namespace {

TEST(LineBatch, LinesWithinARunKeepBothEndsAndComeInOrder) {
    LineBatch batch;
    batch.MoveTo({40, 100});
    batch.LineTo({40, 120});
    batch.LineTo({40, 110});
    batch.LineTo({41, 90});
    batch.EndRun();
    const std::vector<QLine> expected = {QLine(40, 100, 40, 120), QLine(40, 120, 40, 110)};
    EXPECT_EQ(batch.ClosedLines(), expected);
    ASSERT_EQ(batch.OpenEndedLines().size(), 1u);
    EXPECT_EQ(batch.OpenEndedLines()[0], QLine(40, 110, 41, 90));
}

TEST(LineBatch, ClearForgetsTheLinesAndKeepsThePosition) {
    LineBatch batch;
    batch.MoveTo({5, 5});
    batch.LineTo({5, 9});
    batch.EndRun();
    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    batch.LineTo({9, 9});
    batch.EndRun();
    ASSERT_EQ(batch.ClosedLines().size(), 1u);
    EXPECT_EQ(batch.ClosedLines()[0], QLine(5, 9, 8, 9));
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
