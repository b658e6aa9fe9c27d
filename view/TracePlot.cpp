#include "TracePlot.h"

#include "DC.h"

namespace {

// The pen over the drawing surface: a move to where it rests already and a line without length
// are left out.
class TracePen {
public:
    explicit TracePen(CDC& dc) : m_dc(dc) {}

    void MoveTo(int x, int y) {
        if (!m_linesSinceMove && x == m_x && y == m_y) return;
        m_dc.MoveTo(x, y);
        Place(x, y, false);
    }
    void LineTo(int x, int y) {
        if (x == m_x && y == m_y) return;
        m_dc.LineTo(x, y);
        Place(x, y, true);
    }

private:
    void Place(int x, int y, bool line) {
        m_x = x;
        m_y = y;
        m_linesSinceMove = line;
    }

    CDC& m_dc;
    int m_x = -1;
    int m_y = -1;
    bool m_linesSinceMove = false;
};

// From (x, from) within the span, lights every row of it and ends at `to`, where the line into
// the next column starts.
void CoverTo(TracePen& pen, int x, const RowSpan& span, int from, int to) {
    if (to == span.top) {
        pen.LineTo(x, span.bottom);
    } else if (from == span.bottom && to != span.bottom) {
        pen.LineTo(x, span.top);
    } else {
        pen.LineTo(x, span.top);
        pen.LineTo(x, span.bottom);
    }
    pen.LineTo(x, to);
}

// From (x, from) within the span, lights every row of it; the pen lifts after, so the last
// line's end pixel is one lit already, or outside a span of one row.
void CoverAndLift(TracePen& pen, int x, const RowSpan& span, int from) {
    if (span.top == span.bottom) {
        pen.LineTo(x, span.top < plot::kPlotBottom ? span.top + 1 : span.top - 1);
    } else if (from == span.bottom) {
        pen.LineTo(x, span.top);
        pen.LineTo(x, span.top + 1);
    } else {
        pen.LineTo(x, span.top);
        pen.LineTo(x, span.bottom);
        pen.LineTo(x, span.bottom - 1);
    }
}

const RowSpan* SpanHolding(const RowSpan* first, const RowSpan* last, int row) {
    for (const RowSpan* span = first; span != last; ++span) {
        if (span->top <= row && row <= span->bottom) return span;
    }
    return nullptr;
}

// The lines of one column, which light the pixels that lines through each of its finite points
// light: the line from the previous column's last point, the column's spans, and the pen left on
// its last point when a line leaves from there.
void DrawColumn(TracePen& pen, const TraceColumn& column, const RowSpan* first,
                const RowSpan* last) {
    if (!column.anyFinite) return;
    const int x = column.x;
    // The pen comes to the first point, along the line from the previous column or not.
    if (column.enters) {
        pen.LineTo(x, column.firstY);
    } else {
        pen.MoveTo(x, column.firstY);
    }
    const RowSpan* entry = SpanHolding(first, last, column.firstY);
    const RowSpan* exit = column.leaves ? SpanHolding(first, last, column.lastY) : nullptr;
    bool atEntry = true;
    if (entry != nullptr && entry != exit) {
        CoverAndLift(pen, x, *entry, column.firstY);
        atEntry = false;
    }
    for (const RowSpan* span = first; span != last; ++span) {
        if (span == entry || span == exit) continue;
        pen.MoveTo(x, span->top);
        CoverAndLift(pen, x, *span, span->top);
        atEntry = false;
    }
    if (exit == nullptr) return;
    int from = column.firstY;
    if (!atEntry || exit != entry) {
        from = column.lastY == exit->top ? exit->bottom : exit->top;
        pen.MoveTo(x, from);
    }
    CoverTo(pen, x, *exit, from, column.lastY);
}

}  // namespace

void PlotTrace(CDC& dc, const TraceSummary& summary) {
    TracePen pen(dc);
    for (const TraceColumn& column : summary.columns) {
        DrawColumn(pen, column, summary.spans.data() + column.firstSpan,
                   summary.spans.data() + column.endSpan);
    }
}
