// A trace decimated to one entry per pixel column, as both decimation baselines keep it, and how
// they draw it: the picture around the trace as the view draws it, then each column as one
// vertical line joined to the next, all handed to QPainter in one drawLines.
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

// `lines` is the caller's, kept for its capacity.
void PaintDecimatedColumns(QPainter& painter, const std::string& status, int32_t count,
                           const std::vector<DecimatedColumn>& columns, std::vector<QLine>& lines);

#endif
