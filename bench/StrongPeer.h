// Per-column decimation as a careful peer writes it, the baseline for a long trace: each pixel
// column's range of points is computed once, AVX2 finds the minimum and maximum of its finite
// values, its first and last finite values are looked for from its two ends, and one drawLines
// draws each column's line and the lines joining them. The picture around the trace (fill,
// texts, frame box) is drawn as the view draws it, so that only the trace's share differs.
#ifndef SWEEPDEMO_BENCH_STRONGPEER_H
#define SWEEPDEMO_BENCH_STRONGPEER_H

#include <QLine>
#include <cstdint>
#include <string>
#include <vector>

#include "DecimatedColumns.h"

class QPainter;

class StrongPeer {
public:
    // count > 0.
    void Paint(QPainter& painter, const std::string& status, const double* values, int32_t count);

private:
    // Kept for their capacity.
    std::vector<DecimatedColumn> m_columns;
    std::vector<QLine> m_lines;
};

#endif
