// The plot arithmetic on its own: where each point goes, and the column walk that spares the
// view evaluating x for every point.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "TraceGeometry.h"

namespace {

// The division comes first and the cast cuts the fraction off: point 1 of 2 gives 0.5 * 629 + 10 =
// 324.5, so column 324. Keep the order of operations, since another one may round differently at a
// column's edge.
int XByFormula(int32_t i, int32_t n) {
    return static_cast<int>(static_cast<double>(i) / n * 629.0 + 10.0);
}

// Counts up to 1400 cover traces with fewer points than the 629 columns as well as traces with
// about two per column.
TEST(TraceGeometry, ColumnWalkFindsEveryChangeOfX) {
    std::vector<int32_t> counts;
    for (int32_t n = 1; n <= 1400; ++n) counts.push_back(n);
    for (const int32_t n : {4096, 65537, 1000003}) counts.push_back(n);
    for (const int32_t n : counts) {
        const TraceGeometry geometry(n, {0.0, 1.0, true});
        int x = geometry.X(0);
        int32_t next = geometry.FirstPointRightOf(x);
        for (int32_t i = 0; i < n; ++i) {
            if (i == next) {
                x = geometry.X(i);
                next = geometry.FirstPointRightOf(x);
            }
            ASSERT_EQ(x, XByFormula(i, n)) << "point " << i << " of " << n;
        }
        // Past the last column there is no further point, which the walk reports as the count
        // itself.
        EXPECT_EQ(next, n) << n << " points";
    }
}

// Walking two billion points would take too long, so only the two points on either side of each
// boundary are checked.
TEST(TraceGeometry, ColumnBoundariesHoldForTheLargestCounts) {
    for (const int32_t n : {std::numeric_limits<int32_t>::max(), (1 << 26) + 7}) {
        const TraceGeometry geometry(n, {0.0, 1.0, true});
        for (int x = 10; x < 639; ++x) {
            const int32_t first = geometry.FirstPointRightOf(x);
            ASSERT_GT(first, 0);
            EXPECT_LE(XByFormula(first - 1, n), x) << "column " << x << " of " << n;
            // For column 638 no point lies further right, so `first` equals the count and has no x
            // to check.
            if (first < n) {
                EXPECT_GT(XByFormula(first, n), x) << "column " << x << " of " << n;
            }
        }
    }
}

TEST(TraceGeometry, ExtremesMapToTheTopAndBottomRows) {
    const TraceGeometry geometry(10, {-120.5, 3.25, true});
    EXPECT_EQ(geometry.Y(-120.5), 479);
    EXPECT_EQ(geometry.Y(3.25), 80);
    // With no range to divide by, the value goes halfway: 479 - 399 / 2 = 279.5, cut to 279.
    const TraceGeometry flat(10, {7.0, 7.0, true});
    EXPECT_EQ(flat.Y(7.0), 279);
}

}  // namespace
