/*
 * Routes the three print commands to handlers that share one path: each fills a fresh CPrintInfo,
 * passes it to the virtual OnPreparePrinting, and starts the job only if that returns true.
 */
#include "View.h"

#include "PrintInfo.h"
#include "UserInterface.h"

const CCmdTarget::MessageMap* CView::GetMessageMap() const {
    static const MessageMapEntry entries[] = {
        OnCommand(kFilePrint, &CView::OnFilePrint),
        OnCommand(kFilePrintDirect, &CView::OnFilePrintDirect),
        OnCommand(kFilePrintPreview, &CView::OnFilePrintPreview),
    };
    // Static like the entries, since the returned pointer must outlive the call; the first member
    // chains to the base class's map.
    static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
    return &map;
}

void CView::OnUpdate(CView*, long, void*) {
    Invalidate();
}

void CView::Invalidate() {
    // Calling an empty std::function would throw, so without a handler this does nothing.
    if (m_invalidate) m_invalidate();
}

bool CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CView::DoPreparePrinting(CPrintInfo* pInfo) {
    return UserInterface::Current().PreparePrinting(*pInfo);
}

void CView::OnFilePrint() {
    CPrintInfo info;
    if (OnPreparePrinting(&info)) UserInterface::Current().PrintPages(*this, info);
}

void CView::OnFilePrintDirect() {
    CPrintInfo info;
    // Set before OnPreparePrinting, so that the preparation already sees which kind of job it is.
    info.m_bDirect = true;
    if (OnPreparePrinting(&info)) UserInterface::Current().PrintPages(*this, info);
}

void CView::OnFilePrintPreview() {
    CPrintInfo info;
    info.m_bPreview = true;
    if (OnPreparePrinting(&info)) UserInterface::Current().PrintPreview(*this, info);
}
