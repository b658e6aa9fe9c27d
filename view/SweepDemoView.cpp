#include "SweepDemoView.h"

#include <string>

#include "DC.h"
#include "Format.h"
#include "SweepDemoDoc.h"
#include "TraceGeometry.h"
#include "TraceKindTable.h"
#include "TracePlot.h"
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

// A trace without any finite value prints its infinities ("-inf", "inf"), or "nan" when it holds
// nothing but NaN.
std::string TraceLabel(int32_t kind, const TraceExtremes& extremes) {
    return Format(TraceKindOf(kind).labelFormat, extremes.min, extremes.max);
}

// The summary of the document's valid trace, or null when its buffer holds no points to label
// or plot.
const TraceSummary* SummaryToDraw(const CSweepDemoDoc& doc, TraceSummaryCache& summaries) {
    if (doc.m_pTrace == nullptr || doc.m_nTracePoints <= 0) return nullptr;
    // The columns depend on the count alone; the vertical scale on the extremes.
    return &summaries.Of(doc);
}

void DrawTraceScreen(CDC& dc, const CSweepDemoDoc& doc, const TraceSummary* summary) {
    dc.SelectStockObject(BLACK_PEN);
    DrawFrameBox(dc);
    if (summary == nullptr) {
        // Nothing to label or plot: the result line keeps its place.
        DrawTextLine(dc, 10, 40, doc.m_strResult);
        return;
    }
    DrawTextLine(dc, 10, 40, TraceLabel(doc.m_nTraceKind, summary->extremes));
    PlotTrace(dc, *summary);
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
    // A new trace is summarized before anything is drawn: its pass over the points would
    // otherwise push the picture's pixels and glyphs out of the caches midway through the paint.
    const TraceSummary* summary =
        pDoc->m_bTraceValid ? SummaryToDraw(*pDoc, m_summaries) : nullptr;
    dc.FillSolidRect(0, 0, plot::kPictureWidth, plot::kPictureHeight, kWhite);
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    DrawTextLine(dc, 10, 10, pDoc->m_strStatus);
    if (!pDoc->m_bTraceValid) {
        DrawInstructions(dc, *pDoc);
        return;
    }
    DrawTraceScreen(dc, *pDoc, summary);
}

CView::Extent CSweepDemoView::DrawingExtent() const {
    return {plot::kDrawnWidth, plot::kDrawnHeight};
}

bool CSweepDemoView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CSweepDemoView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CSweepDemoView::OnEndPrinting(CDC*, CPrintInfo*) {}
