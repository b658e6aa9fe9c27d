// The two decimation baselines for a long trace, each keeping one entry per pixel column, and how
// both draw it: the picture around the trace as the view draws it (fill, texts, frame box), so
// that only the trace's share differs, then each column as one vertical line joined to the next,
// all handed to QPainter in one drawLines.
#ifndef SWEEPDEMO_BENCH_DECIMATEDCOLUMNS_H
#define SWEEPDEMO_BENCH_DECIMATEDCOLUMNS_H

#include <QLine>
#include <cstdint>
#include <string>
#include <vector>

class QPainter;

struct DecimatedColumn {
    int x;
    double first;
    double last;
    double min;
    double max;
};

// A baseline's columns and the lines that draw them, kept from paint to paint for their capacity.
struct DecimatedColumns {
    std::vector<DecimatedColumn> columns;
    std::vector<QLine> lines;
};

// Classic per-column min/max decimation, as a plotting widget does it: one pass computes every
// point's x and keeps each pixel column's first, last, lowest and highest finite value. count > 0.
void PaintClassicDecimation(QPainter& painter, const std::string& status, const double* values,
                            int32_t count, DecimatedColumns& decimated);

// Per-column decimation as a careful peer writes it: each pixel column's range of points is
// computed once, AVX2 finds the minimum and maximum of its finite values, and its first and last
// finite values are looked for from its two ends. count > 0.
void PaintStrongPeer(QPainter& painter, const std::string& status, const double* values,
                     int32_t count, DecimatedColumns& decimated);

// Draws `decimated.columns`, left to right; `decimated.lines` is overwritten.
void PaintDecimatedColumns(QPainter& painter, const std::string& status, int32_t count,
                           DecimatedColumns& decimated);

#endif
