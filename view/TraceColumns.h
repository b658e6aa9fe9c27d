// A trace split into the plot's pixel columns and, within each, into runs of consecutive finite
// points (the pen lifts over NaN and infinities), in one pass over its values that also finds the
// trace's extremes. A surface that only lights pixels can then be given a run's first point, its
// extreme rows and its last point in place of all its points; those rows are kept, worked out
// after truncation to device rows, since two values on one row light the same pixels. The
// columns depend on the count alone (the picture has the same device size on every surface), and
// the rows on the trace's extremes, so one summary serves every paint of the same trace.
#ifndef SWEEPDEMO_VIEW_TRACECOLUMNS_H
#define SWEEPDEMO_VIEW_TRACECOLUMNS_H

#include <cstdint>
#include <vector>

#include "ColumnScan.h"
#include "TraceGeometry.h"

struct TraceRun {
    int32_t begin;  // the run's points are [begin, end)
    int32_t end;
    int16_t x;
    int16_t firstY;  // the rows of values[begin] and values[end - 1]
    int16_t lastY;
    // The top and bottom rows the lines before the last point light: of the points before the
    // last, or, for a run that ends where the pen lifts, before its last point's row is reached
    // for good (the rest lie on that row and light nothing). Drawn as first point, the extreme on
    // the last point's row if there is one, the other extreme, last point, they light the pixels
    // of every line of the run.
    int16_t topY;
    int16_t bottomY;
    // A column cut by more pen lifts than kMostRunsInAColumn is kept as one run of all its
    // points, finite or not, to be drawn point by point.
    bool everyPoint;
};

constexpr int kMostRunsInAColumn = 256;

struct TraceSummary {
    // The smallest and largest finite values, each its first occurrence; with no finite value,
    // `found` is false and both are NaN.
    TraceExtremes extremes;
    // Left to right; a NaN or an infinity lies between two runs exactly when the earlier run
    // ends before the later one begins.
    std::vector<TraceRun> runs;
};

// count > 0. Every kernel gives the same summary, bit for bit.
void SummarizeTrace(const double* values, int32_t count, TraceSummary& summary,
                    ScanKernel kernel = ActiveScanKernel());

#endif
