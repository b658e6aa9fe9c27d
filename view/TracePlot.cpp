#include "TracePlot.h"

#include <algorithm>
#include <vector>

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

// Rows of one column, gathered in order into the fewest spans: each new span starts at or below
// the top of the one before it.
class SpanMerger {
public:
    SpanMerger(CDC& dc, int x) : m_dc(dc), m_x(x) {}
    ~SpanMerger() { Draw(); }
    SpanMerger(const SpanMerger&) = delete;
    SpanMerger& operator=(const SpanMerger&) = delete;

    void Add(int top, int bottom) {
        if (m_bottom >= m_top && top <= m_bottom + 1) {
            m_bottom = std::max(m_bottom, bottom);
            return;
        }
        Draw();
        m_top = top;
        m_bottom = bottom;
    }

private:
    // A line down the column lights its rows but the end one.
    void Draw() {
        if (m_bottom < m_top) return;
        m_dc.MoveTo(m_x, m_top);
        m_dc.LineTo(m_x, m_bottom + 1);
    }

    CDC& m_dc;
    int m_x;
    int m_top = 0;
    int m_bottom = -1;
};

// The rows the line leaving a column lights in it; none when bottom < top.
struct LeavingSpan {
    int top = 0;
    int bottom = -1;
};

// The rows the line leaving the column lights in it (its start pixel among them), or none when
// the surface cannot tell the line's pixels. Its end pixel, in the next column, is the next
// column's first point, lit only by that column's own lines. The line is one pixel wide sideways,
// so its other pixels lie in the column it leaves.
LeavingSpan LeavingRows(const CDC& dc, const TraceColumn& column, const TraceColumn& next) {
    const CDC::LineRects rects = dc.LinePixels(column.x, column.lastY, next.x, next.firstY);
    if (rects.first.right < rects.first.left) return {};
    LeavingSpan rows{column.lastY, column.lastY};
    for (const PixelRect& rect : {rects.first, rects.second}) {
        if (rect.right < rect.left || rect.left > column.x || rect.right < column.x) continue;
        rows.top = std::min(rows.top, rect.top);
        rows.bottom = std::max(rows.bottom, rect.bottom);
    }
    return rows;
}

// Whether the summary can be drawn as each column's lit rows: the surface paints pixels, and every
// line between columns joins neighbouring columns and lights pixels the surface can tell. If so,
// `leaving` holds each column's LeavingRows.
bool DrawsAsRows(const CDC& dc, const TraceSummary& summary, std::vector<LeavingSpan>& leaving) {
    if (!dc.PaintsPixels()) return false;
    const std::vector<TraceColumn>& columns = summary.columns;
    leaving.assign(columns.size(), LeavingSpan{});
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        if (!columns[i].leaves) continue;
        if (columns[i + 1].x != columns[i].x + 1) return false;
        leaving[i] = LeavingRows(dc, columns[i], columns[i + 1]);
        if (leaving[i].bottom < leaving[i].top) return false;
    }
    return true;
}

// Each column's lit rows as lines down it, merged: the few lines a picture of those pixels needs.
void PlotRows(CDC& dc, const TraceSummary& summary, const std::vector<LeavingSpan>& leaving) {
    const std::vector<TraceColumn>& columns = summary.columns;
    for (size_t i = 0; i < columns.size(); ++i) {
        const TraceColumn& column = columns[i];
        if (!column.anyFinite) continue;
        int leaveTop = leaving[i].top;
        int leaveBottom = leaving[i].bottom;
        SpanMerger rows(dc, column.x);
        const RowSpan* span = summary.spans.data() + column.firstSpan;
        const RowSpan* last = summary.spans.data() + column.endSpan;
        for (; span != last; ++span) {
            if (leaveBottom >= leaveTop && leaveTop <= span->top) {
                rows.Add(leaveTop, leaveBottom);
                leaveBottom = leaveTop - 1;
            }
            rows.Add(span->top, span->bottom);
        }
        if (leaveBottom >= leaveTop) rows.Add(leaveTop, leaveBottom);
    }
}

}  // namespace

void PlotTrace(CDC& dc, const TraceSummary& summary) {
    std::vector<LeavingSpan> leaving;
    if (DrawsAsRows(dc, summary, leaving)) {
        PlotRows(dc, summary, leaving);
        return;
    }
    TracePen pen(dc);
    for (const TraceColumn& column : summary.columns) {
        DrawColumn(pen, column, summary.spans.data() + column.firstSpan,
                   summary.spans.data() + column.endSpan);
    }
}
