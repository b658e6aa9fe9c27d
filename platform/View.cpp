#include "View.h"

#include "PrintInfo.h"
#include "UserInterface.h"

void CView::OnUpdate(CView*, long, void*) { Invalidate(); }

void CView::Invalidate() {
    if (m_invalidate) m_invalidate();
}

bool CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

bool CView::DoPreparePrinting(CPrintInfo* pInfo) {
    return UserInterface::Current().PreparePrinting(*pInfo);
}
