// The baseline a plotting widget uses for a long trace: classic per-column min/max decimation.
// One pass computes every point's x and keeps each pixel column's first, last, lowest and highest
// finite value; each column then becomes one vertical line joined to the next, all handed to
// QPainter in one drawLines. The picture around the trace (fill, texts, frame box) is drawn as the
// view draws it, so that only the trace's share differs.
#ifndef SWEEPDEMO_BENCH_CLASSICDECIMATION_H
#define SWEEPDEMO_BENCH_CLASSICDECIMATION_H

#include <QLine>
#include <cstdint>
#include <string>
#include <vector>

#include "DecimatedColumns.h"

class QPainter;

class ClassicDecimation {
public:
    // count > 0.
    void Paint(QPainter& painter, const std::string& status, const double* values, int32_t count);

private:
    // Kept for their capacity.
    std::vector<DecimatedColumn> m_columns;
    std::vector<QLine> m_lines;
};

#endif
