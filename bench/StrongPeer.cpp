#include <immintrin.h>

#include <cmath>

#include "DecimatedColumns.h"
#include "TraceGeometry.h"

namespace {

struct MinMax {
    double min;
    double max;
};

// Infinities and NaN are masked out by |v| < inf.
__attribute__((target("avx2"))) MinMax FiniteMinMax(const double* values, int32_t count) {
    const __m256d inf = _mm256_set1_pd(INFINITY);
    const __m256d absMask = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
    __m256d low = inf;
    __m256d high = _mm256_set1_pd(-INFINITY);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m256d v = _mm256_loadu_pd(values + i);
        const __m256d finite = _mm256_cmp_pd(_mm256_and_pd(v, absMask), inf, _CMP_LT_OQ);
        low = _mm256_min_pd(low, _mm256_blendv_pd(inf, v, finite));
        high = _mm256_max_pd(high, _mm256_blendv_pd(-inf, v, finite));
    }
    double lows[4];
    double highs[4];
    _mm256_storeu_pd(lows, low);
    _mm256_storeu_pd(highs, high);
    MinMax result{std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3])),
                  std::max(std::max(highs[0], highs[1]), std::max(highs[2], highs[3]))};
    for (; i < count; ++i) {
        if (!std::isfinite(values[i])) continue;
        result.min = std::min(result.min, values[i]);
        result.max = std::max(result.max, values[i]);
    }
    return result;
}

}  // namespace

void PaintStrongPeer(QPainter& painter, const std::string& status, const double* values,
                     int32_t count, DecimatedColumns& decimated) {
    std::vector<DecimatedColumn>& columns = decimated.columns;
    columns.clear();
    const TraceGeometry layout(count, TraceExtremes{0.0, 0.0, false});
    for (int32_t begin = 0; begin < count;) {
        const int x = layout.X(begin);
        const int32_t end = layout.FirstPointRightOf(x);
        int32_t first = begin;
        while (first < end && !std::isfinite(values[first])) ++first;
        if (first < end) {
            int32_t last = end - 1;
            while (!std::isfinite(values[last])) --last;
            const MinMax range = FiniteMinMax(values + first, last + 1 - first);
            columns.push_back({x, values[first], values[last], range.min, range.max});
        }
        begin = end;
    }
    PaintDecimatedColumns(painter, status, count, decimated);
}
