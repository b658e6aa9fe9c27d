// The view base: draws its document on a device context, on screen, on paper and in preview.
#ifndef SWEEPDEMO_PLATFORM_VIEW_H
#define SWEEPDEMO_PLATFORM_VIEW_H

#include <functional>

#include "CmdTarget.h"

class CDC;
class CDocument;
struct CPrintInfo;

class CView : public CCmdTarget {
public:
    CDocument* GetDocument() const { return m_pDocument; }

    // Print (with the print dialog), quick print (the current printer) and print preview, by
    // their numbers in the resources, which the Qt backend checks against resource.h.
    static constexpr unsigned kFilePrint = 57607;
    static constexpr unsigned kFilePrintDirect = 57608;
    static constexpr unsigned kFilePrintPreview = 57609;
    const MessageMap* GetMessageMap() const override;

    virtual void OnDraw(CDC* pDC) = 0;
    // How far OnDraw paints from the top left, in device units: the window opens showing all of
    // it, and keeps all of it while it waits for the instrument. None by default.
    struct Extent {
        int width;
        int height;
    };
    virtual Extent DrawingExtent() const { return {0, 0}; }
    // The document changed: by default the whole view is invalidated and repainted later.
    virtual void OnUpdate(CView* pSender, long lHint, void* pHint);
    void Invalidate();
    // Set by the window that shows this view.
    void SetInvalidateHandler(std::function<void()> handler) { m_invalidate = std::move(handler); }

    // Printing: prepare (false cancels), begin and end around the pages.
    virtual bool OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    // The print commands: prepare (OnPreparePrinting), then hand the job to the user interface,
    // which draws the page through OnBeginPrinting, OnDraw and OnEndPrinting.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

protected:
    // The platform's print dialog (the default printer without asking for quick print and
    // preview); false when the user cancelled.
    bool DoPreparePrinting(CPrintInfo* pInfo);

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
    std::function<void()> m_invalidate;
};

#endif
