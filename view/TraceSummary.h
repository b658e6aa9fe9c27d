// What a trace lights in each pixel column of the plot, found in one pass over its values that
// also finds the trace's extremes.
// Each column keeps a few spans of rows and the rows where lines enter and leave it, so that the
// summary grows with the pixels and not with the points or the gaps among them.
#ifndef SWEEPDEMO_VIEW_TRACESUMMARY_H
#define SWEEPDEMO_VIEW_TRACESUMMARY_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ColumnScan.h"
#include "ScanWorkers.h"
#include "TraceGeometry.h"

// Rows top to bottom, both included.
struct RowSpan {
    int16_t top;
    int16_t bottom;
};

struct TraceColumn {
    int16_t x;
    // The row of the column's first finite point, and of its last point when that is finite.
    int16_t firstY;
    int16_t lastY;
    // A line joins the previous column's last point to this column's first point; a line joins
    // this column's last point to the next column's first point.
    bool enters;
    bool leaves;
    bool anyFinite;
    // The rows the lines within the column light, in TraceSummary::spans[firstSpan, endSpan):
    // top to bottom, neither overlapping nor touching. A row the line leaving the column starts
    // on is among them.
    uint32_t firstSpan;
    uint32_t endSpan;
};

// The room the summary is worked out in: what the pass over the points leaves for the rows. Kept
// with the summary, so that the next trace is worked out without allocating (and without the page
// faults of a long trace's runs).
struct SummaryRoom {
    // One pixel column's points as the pass over the trace found them.
    struct ScannedColumn {
        int x;
        int32_t begin;  // the column's points are [begin, end)
        int32_t end;
        int32_t firstFinite;   // or end when none is finite
        std::size_t firstRun;  // its runs in its share's `runs`, unless it is to be scanned again
        std::size_t endRun;
        bool scanAgain;
    };
    // Neighbouring columns, scanned and then summarized by one thread.
    struct Share {
        int32_t begin;  // the points of its columns are [begin, end)
        int32_t end;
        std::vector<ScannedColumn> scanned;
        std::vector<ValueRun> runs;
        std::vector<ValueRun> again;  // the runs of a column scanned again
        std::vector<const ValueRun*> undecided;
        double low;  // of its finite values
        double high;
        std::vector<TraceColumn> columns;  // as in the summary, its spans counted from 0
        std::vector<RowSpan> spans;
    };
    std::vector<Share> shares;
};

struct TraceSummary {
    // The smallest and largest finite values, each its first occurrence; with no finite value,
    // `found` is false and both are NaN.
    TraceExtremes extremes;
    // Left to right, one for each pixel column that holds a point.
    std::vector<TraceColumn> columns;
    std::vector<RowSpan> spans;
    SummaryRoom room;
};

// How many shares of whole columns SummarizeTrace splits a trace of `count` points into, for
// `workers` to take: one where splitting would cost more than it saves. count > 0.
int TraceShares(int32_t count, ScanWorkers& workers);

// count > 0. Every kernel, and any number of workers, gives the same summary.
void SummarizeTrace(const double* values, int32_t count, TraceSummary& summary,
                    ScanKernel kernel = ActiveScanKernel(),
                    ScanWorkers& workers = ScanWorkers::Shared());

#endif
