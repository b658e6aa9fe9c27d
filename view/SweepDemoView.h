// The one view of the measurement document: one fixed 640 x 480 picture in device units, the
// same on screen, on paper and in print preview. It reads the document at every paint, and keeps
// only the column summary of the trace it last drew, until the trace changes.
#ifndef SWEEPDEMO_VIEW_SWEEPDEMOVIEW_H
#define SWEEPDEMO_VIEW_SWEEPDEMOVIEW_H

#include "TraceSummaryCache.h"
#include "View.h"

class CSweepDemoDoc;

class CSweepDemoView : public CView {
public:
    CSweepDemoView();
    ~CSweepDemoView() override;

    // The attached measurement document, or null while none (or another kind) is attached.
    CSweepDemoDoc* GetDocument() const;

    // Without a valid trace: the status and result lines and the directions. With one: the
    // status line, the min/max label, the frame box and the polyline. Without a document:
    // nothing.
    void OnDraw(CDC* pDC) override;
    // The picture with the frame box's right and bottom edges.
    Extent DrawingExtent() const override;

    // The platform's print dialog; false cancels printing.
    bool OnPreparePrinting(CPrintInfo* pInfo) override;
    // Nothing to set up or release around the printed page.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

private:
    TraceSummaryCache m_summaries;
};

#endif
