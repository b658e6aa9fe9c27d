// The trace view's picture with its trace drawn as a line through every finite point, one LineTo
// for each, as the view would draw it without its column summary: what the view's pixels must
// match, and what drawing a trace costs when nothing is reduced.
#ifndef SWEEPDEMO_TESTS_EVERYPOINTDRAWING_H
#define SWEEPDEMO_TESTS_EVERYPOINTDRAWING_H

#include <cstdint>

#include "TraceGeometry.h"

class CDC;
class CSweepDemoView;

// The view's own drawing up to its last text, then the trace point by point.
void DrawEveryPoint(CSweepDemoView& view, CDC& dc);

// The line through every finite point of a trace; the pen lifts over NaN and infinities.
class EveryPointTrace {
public:
    // count > 0; reads every value for the extremes.
    EveryPointTrace(const double* values, int32_t count);

    // The lines between the points [from, to).
    void Draw(CDC& dc, int32_t from, int32_t to) const;
    void Draw(CDC& dc) const { Draw(dc, 0, m_count); }

private:
    const double* m_values;
    int32_t m_count;
    TraceGeometry m_geometry;
};

#endif
