/*
 * Reduces a trace to one entry per pixel column and paints it as a polyline inside the picture
 * frame. Workers each decimate a run of whole columns into their own vector, and the vectors are
 * joined in share order, so x keeps rising. The extremes come from the joined columns, which is
 * why the frame's label and the trace are drawn last.
 */
#include <immintrin.h>

#include <cmath>

#include "DecimatedColumns.h"
#include "PictureFrame.h"
#include "QtDC.h"
#include "ScanWorkers.h"
#include "TraceGeometry.h"

namespace {

struct MinMax {
    double min;
    double max;
};

// Infinities and NaN are masked out by |v| < inf.
__attribute__((target("avx2"))) MinMax FiniteMinMax(const double* values, int32_t count) {
    const __m256d inf = _mm256_set1_pd(INFINITY);
    // Clears only the sign bit, giving |v|; the ordered comparison below is false for NaN, so one
    // test rejects NaN and both infinities.
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
    __m256d low = inf;
    __m256d high = _mm256_set1_pd(-INFINITY);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d v = _mm256_loadu_pd(values + i);
        const __m256d finite = _mm256_cmp_pd(_mm256_and_pd(v, absMask), inf, _CMP_LT_OQ);
        // A rejected lane becomes +inf here and -inf for the maximum, values that can never win.
        low = _mm256_min_pd(low, _mm256_blendv_pd(inf, v, finite));
        high = _mm256_max_pd(high, _mm256_blendv_pd(-inf, v, finite));
    }
    double lows[4];
    double highs[4];
    _mm256_storeu_pd(lows, low);
    _mm256_storeu_pd(highs, high);
    MinMax result{std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3])),
                  std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]))};
    // The tail that fills no vector: with count 10, the loop above takes 0 to 7 and this one 8 and
    // 9.
    for (; i < count; ++i) {
        if (!std::isfinite(values[i])) continue;
        result.min = std::min(result.min, values[i]);
        result.max = std::max(result.max, values[i]);
    }
    return result;
}

// The columns of points [begin, end), appended to `columns`.
void DecimateColumns(const double* values, int32_t begin, int32_t end, const TraceGeometry& layout,
                     std::vector<DecimatedColumn>& columns) {
    while (begin < end) {
        const int x = layout.X(begin);
        const int32_t next = layout.FirstPointRightOf(x);
        int32_t first = begin;
        while (first < next && !std::isfinite(values[first])) ++first;
        // A column without a finite value adds no entry, so the polyline runs straight from the
        // column before it to the one after.
        if (first < next) {
            // The backward search needs no bound, since values[first] is finite and stops it.
            int32_t last = next - 1;
            while (!std::isfinite(values[last])) --last;
            const MinMax range = FiniteMinMax(values + first, last + 1 - first);
            columns.push_back({x, values[first], values[last], range.min, range.max});
        }
        begin = next;
    }
}

// One polyline through each column's first, highest, lowest and last value: lines down the
// columns and between neighbours, all of which the surface draws as runs of pixels.
void DrawOnSurface(QPainter& painter, int32_t count, const std::vector<DecimatedColumn>& columns,
                   const TraceExtremes& extremes) {
    const TraceGeometry geometry(count, extremes);
    QtDC dc(painter);
    for (size_t c = 0; c < columns.size(); ++c) {
        const DecimatedColumn& column = columns[c];
        if (c == 0) {
            dc.MoveTo(column.x, geometry.Y(column.first));
        } else {
            dc.LineTo(column.x, geometry.Y(column.first));
        }
        dc.LineTo(column.x, geometry.Y(column.max));
        dc.LineTo(column.x, geometry.Y(column.min));
        dc.LineTo(column.x, geometry.Y(column.last));
    }
}

}  // namespace

void PaintStrongPeer(QPainter& painter, const std::string& status, const double* values,
                     int32_t count, ScanWorkers& workers, int shares, DecimatedColumns& decimated) {
    // Only the horizontal mapping is used here, so the extremes, not yet known, are left at zero.
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    decimated.shares.resize(static_cast<size_t>(shares));
    // Shares of whole columns: each ends where the column of the point before its cut ends.
    workers.Run(shares, [&](int share) {
        std::vector<DecimatedColumn>& columns = decimated.shares[static_cast<size_t>(share)];
        columns.clear();
        const auto cut = [&](int k) {
            if (k == 0) return int32_t{0};
            if (k == shares) return count;
            // Multiplied in 64 bits, as count * k can exceed int32_t. With count 1000 and 4
            // shares, cut 1 starts from 250 and moves to the end of point 249's column; both
            // neighbouring shares compute the same cut, so no point is lost or taken twice.
            const auto at = static_cast<int32_t>(int64_t{count} * k / shares);
            return layout.FirstPointRightOf(layout.X(at - 1));
        };
        DecimateColumns(values, cut(share), cut(share + 1), layout, columns);
    });
    std::vector<DecimatedColumn>& columns = decimated.columns;
    columns.clear();
    for (const std::vector<DecimatedColumn>& share : decimated.shares) {
        columns.insert(columns.end(), share.begin(), share.end());
    }
    const TraceExtremes extremes = DecimatedExtremes(columns);
    DrawPictureFrame(painter, status, extremes);
    DrawOnSurface(painter, count, columns, extremes);
}
