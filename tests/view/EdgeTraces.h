// Traces at the edges of what the view's column summary must get right: infinities, ramps, sines,
// constant traces, spikes at the ends, the last point on the final column's extreme, NaN or
// infinities just at a pixel column's first or last point, and gaps: runs of NaN at a column's
// edges, single finite points between NaN, NaN and finite alternating, runs that end on their top
// or bottom row; each at 10, 641 and 3145 points (fewer points than columns, just over the width,
// and several points to a column), and at 100,000; and a column cut by more pen lifts than the
// summary keeps runs of.
#ifndef SWEEPDEMO_TESTS_VIEW_EDGETRACES_H
#define SWEEPDEMO_TESTS_VIEW_EDGETRACES_H

#include <cstdint>
#include <string>
#include <vector>

struct EdgeTrace {
    std::string name;  // the shape and the count, e.g. "ramp up, 641 points"
    std::vector<double> values;
};

std::vector<EdgeTrace> EdgeTraces();
// Each of those shapes at `count` points, count > 0.
std::vector<EdgeTrace> EdgeTracesOf(int32_t count);

#endif
