// The two decimation baselines for a long trace, each keeping one entry per pixel column, and how
// they draw it: the picture around the trace as the view draws it (fill, texts, frame box), so
// that only the trace's share differs, then each column as one vertical line joined to the next:
// classic decimation hands them to QPainter in one drawLines, the strong peer through the same
// drawing surface the view draws on, which writes the lines along a column straight into the
// image's pixels.
#ifndef SWEEPDEMO_BENCH_DECIMATEDCOLUMNS_H
#define SWEEPDEMO_BENCH_DECIMATEDCOLUMNS_H

#include <QLine>
#include <cstdint>
#include <string>
#include <vector>

#include "TraceGeometry.h"

class QPainter;

struct DecimatedColumn {
    int x;
    double first;
    double last;
    double min;
    double max;
};

class ScanWorkers;

// A baseline's columns and the lines that draw them, kept from paint to paint for their capacity;
// the strong peer's shares keep theirs too.
struct DecimatedColumns {
    std::vector<DecimatedColumn> columns;
    std::vector<QLine> lines;
    std::vector<std::vector<DecimatedColumn>> shares;
};

// Classic per-column min/max decimation, as a plotting widget does it: one pass computes every
// point's x and keeps each pixel column's first, last, lowest and highest finite value; drawn with
// one drawLines. count > 0.
void PaintClassicDecimation(QPainter& painter, const std::string& status, const double* values,
                            int32_t count, DecimatedColumns& decimated);

// Per-column decimation as a careful peer writes it: each pixel column's range of points is
// computed once, AVX2 finds the minimum and maximum of its finite values, and its first and last
// finite values are looked for from its two ends. The columns are split into `shares` runs of
// whole columns, left to right, which `workers` take (one share: the calling thread alone); the
// lines go through the view's drawing surface on the painter. count > 0, shares > 0.
void PaintStrongPeer(QPainter& painter, const std::string& status, const double* values,
                     int32_t count, ScanWorkers& workers, int shares, DecimatedColumns& decimated);

// The extremes of the columns' values; not found when there are none.
TraceExtremes DecimatedExtremes(const std::vector<DecimatedColumn>& columns);

// Draws `decimated.columns`, left to right, with one drawLines; `decimated.lines` is overwritten.
void PaintDecimatedColumns(QPainter& painter, const std::string& status, int32_t count,
                           DecimatedColumns& decimated);

#endif
