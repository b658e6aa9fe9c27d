#include "SweepDemoView.h"

#include <string>

#include "DC.h"
#include "Format.h"
#include "SweepDemoDoc.h"
#include "TraceGeometry.h"
#include "TraceSummary.h"
#include "TraceSummaryCache.h"

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

void DrawTextLine(CDC& dc, int x, int y, const std::string& text) {
    dc.TextOut(x, y, text.c_str(), static_cast<int>(text.size()));
}

void DrawInstructions(CDC& dc, const CSweepDemoDoc& doc) {
    DrawTextLine(dc, 10, 40, doc.m_strResult);
    DrawTextLine(dc, 10, 100, "Directions: Inject a 315 MHz signal at 0 dBm");
    DrawTextLine(dc, 20, 130, "Select Command-->Initialize");
    DrawTextLine(dc, 30, 160, "Wait 10 seconds");
    DrawTextLine(dc, 40, 190, "Select Command-->Configure");
    DrawTextLine(dc, 50, 220, "Select Command-->Slow Sweep");
    DrawTextLine(dc, 60, 250, "The plot will be shown here.");
}

void DrawFrameBox(CDC& dc) {
    dc.MoveTo(plot::kBoxLeft, plot::kBoxTop);
    dc.LineTo(plot::kBoxRight, plot::kBoxTop);
    dc.LineTo(plot::kBoxRight, plot::kBoxBottom);
    dc.LineTo(plot::kBoxLeft, plot::kBoxBottom);
    dc.LineTo(plot::kBoxLeft, plot::kBoxTop);
}

// A trace without any finite value prints its extremes as "nan".
std::string TraceLabel(int32_t kind, const TraceExtremes& extremes) {
    const double min = extremes.min;
    const double max = extremes.max;
    switch (kind) {
        case TRACE_SPECTRUM:
            return Format("Trace Min: %.2f dBm, Max %.2f dBm", min, max);
        case TRACE_RAW_IQ:
            return Format("Trace Min count: %.0f, Max count %.0f", min, max);
        case TRACE_FM:
            return Format("Trace Min: %.2f Hz, Max %.2f Hz", min, max);
        case TRACE_AM:
            return Format("Trace Min PCT: %.1f, Max PCT %.1f", min, max);
        default:
            return Format("Trace Min: %.2f, Max %.2f", min, max);
    }
}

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
        pen.LineTo(x, span.top < plot::kBoxBottom - 1 ? span.top + 1 : span.top - 1);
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

// One line through consecutive finite points; the pen is lifted over NaN and infinities and
// comes down again at the next finite point. It is drawn from the summary alone, as the few lines
// of each column that light the same pixels.
void PlotTrace(CDC& dc, const TraceSummary& summary) {
    TracePen pen(dc);
    for (const TraceColumn& column : summary.columns) {
        DrawColumn(pen, column, summary.spans.data() + column.firstSpan,
                   summary.spans.data() + column.endSpan);
    }
}

void DrawTraceScreen(CDC& dc, const CSweepDemoDoc& doc, TraceSummaryCache& summaries) {
    dc.SelectStockObject(BLACK_PEN);
    DrawFrameBox(dc);
    const double* values = doc.m_pTrace.get();
    const int32_t count = doc.m_nTracePoints;
    if (values == nullptr || count <= 0) {
        // Nothing to label or plot: the result line keeps its place.
        DrawTextLine(dc, 10, 40, doc.m_strResult);
        return;
    }
    // The columns depend on the count alone; the vertical scale on the extremes.
    const TraceSummary& summary = summaries.Of(doc);
    DrawTextLine(dc, 10, 40, TraceLabel(doc.m_nTraceKind, summary.extremes));
    PlotTrace(dc, summary);
}

}  // namespace

CSweepDemoView::CSweepDemoView() = default;

CSweepDemoView::~CSweepDemoView() = default;

CSweepDemoDoc* CSweepDemoView::GetDocument() const {
    return dynamic_cast<CSweepDemoDoc*>(CView::GetDocument());
}

void CSweepDemoView::OnDraw(CDC* pDC) {
    const CSweepDemoDoc* pDoc = GetDocument();
    if (pDoc == nullptr || pDC == nullptr) return;
    CDC& dc = *pDC;
    dc.FillSolidRect(0, 0, plot::kPictureWidth, plot::kPictureHeight, kWhite);
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    DrawTextLine(dc, 10, 10, pDoc->m_strStatus);
    if (!pDoc->m_bTraceValid) {
        DrawInstructions(dc, *pDoc);
        return;
    }
    DrawTraceScreen(dc, *pDoc, m_summaries);
}

bool CSweepDemoView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CSweepDemoView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CSweepDemoView::OnEndPrinting(CDC*, CPrintInfo*) {}
