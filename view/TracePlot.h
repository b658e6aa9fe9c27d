// The trace's line drawn from its column summary alone: one line through consecutive finite
// points, the pen lifted over NaN and infinities, drawn as the few lines of each column that light
// the same pixels as a line through every point: on a surface of pixels, the column's lit rows as
// lines down it; elsewhere, lines along the trace.
#ifndef SWEEPDEMO_VIEW_TRACEPLOT_H
#define SWEEPDEMO_VIEW_TRACEPLOT_H

#include "TraceSummary.h"

class CDC;

void PlotTrace(CDC& dc, const TraceSummary& summary);

#endif
