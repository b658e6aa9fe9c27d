/*
 * Redraws the view's picture with an unreduced trace. The view first draws into a recording, whose
 * calls up to the last text are replayed on the real surface; the document's points are then drawn
 * one by one. Scaling comes from a TraceGeometry built on the trace's finite extremes.
 */
#include "EveryPointDrawing.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "RecordingDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"

namespace {

// Without a finite value the result stays at 0, 0 with found false; the first finite value sets
// both ends.
TraceExtremes FiniteExtremes(const double* values, int32_t count) {
    TraceExtremes extremes{0.0, 0.0, false};
    for (int32_t i = 0; i < count; ++i) {
        const double v = values[i];
        if (!std::isfinite(v)) continue;
        extremes = extremes.found
                       ? TraceExtremes{std::min(extremes.min, v), std::max(extremes.max, v), true}
                       : TraceExtremes{v, v, true};
    }
    return extremes;
}

}  // namespace

// Keeps the pointer and copies nothing, so the values must outlive this object.
EveryPointTrace::EveryPointTrace(const double* values, int32_t count)
    : m_values(values), m_count(count), m_geometry(count, FiniteExtremes(values, count)) {}

// The pen starts up at `from`, so no line joins it to the point before. The values 1, NaN, 2, 3
// give a move to point 0, a move to point 2 and a line to point 3; point 0, alone before the gap,
// gets no line.
void EveryPointTrace::Draw(CDC& dc, int32_t from, int32_t to) const {
    bool penDown = false;
    for (int32_t i = from; i < to; ++i) {
        const double v = m_values[i];
        if (!std::isfinite(v)) {
            penDown = false;
        } else if (penDown) {
            dc.LineTo(m_geometry.X(i), m_geometry.Y(v));
        } else {
            dc.MoveTo(m_geometry.X(i), m_geometry.Y(v));
            penDown = true;
        }
    }
}

void DrawEveryPoint(CSweepDemoView& view, CDC& dc) {
    RecordingDC recorded;
    view.OnDraw(&recorded);
    const std::vector<DCCall>& calls = recorded.Calls();
    size_t lastText = 0;
    for (size_t k = 0; k < calls.size(); ++k) {
        if (calls[k].op == DCCall::Op::TextOut) lastText = k;
    }
    // The + 1 includes the last text itself: with that text at index 7, calls 0 to 7 are replayed
    // and the rest dropped.
    Replay(std::vector<DCCall>(calls.begin(), calls.begin() + static_cast<long>(lastText) + 1), dc);
    const CSweepDemoDoc* doc = view.GetDocument();
    if (doc == nullptr || !doc->m_bTraceValid || doc->m_pTrace == nullptr ||
        doc->m_nTracePoints <= 0) {
        return;
    }
    EveryPointTrace(doc->m_pTrace.get(), doc->m_nTracePoints).Draw(dc);
}
