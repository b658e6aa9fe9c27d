// A trace split into the plot's pixel columns, in one pass over its values that also finds the
// trace's extremes: where each column's points begin and end, its first and last values and the
// extremes of its values. A surface that only lights pixels can then be given a column's first,
// extreme and last points in place of all of them: the y of a value never rises as the value
// falls, so the column's highest and lowest pixels are those of its largest and smallest values.
// The columns depend on the count alone (the picture has the same device size on every surface),
// so one summary serves every paint of the same trace.
#ifndef SWEEPDEMO_VIEW_TRACECOLUMNS_H
#define SWEEPDEMO_VIEW_TRACECOLUMNS_H

#include <array>
#include <cstdint>

#include "ColumnScan.h"
#include "TraceGeometry.h"

struct TraceColumn {
    int x;
    int32_t begin;  // the column's points are [begin, end)
    int32_t end;
    double first;  // values[begin] and values[end - 1]
    double last;
    double min;  // of its finite values
    double max;
    bool allFinite;
};

struct TraceSummary {
    // The smallest and largest finite values, each its first occurrence; with no finite value,
    // `found` is false and both are NaN.
    TraceExtremes extremes;
    int columnCount = 0;
    // x runs from 10 to 638: never more columns than the picture is wide.
    std::array<TraceColumn, plot::kPictureWidth> columns;
};

// count > 0. Every kernel gives the same summary, bit for bit.
void SummarizeTrace(const double* values, int32_t count, TraceSummary& summary,
                    ScanKernel kernel = ActiveScanKernel());

#endif
