#include "MainFrame.h"

#include <iterator>

#include "resource.h"

namespace {

constexpr unsigned kIndicators[] = {
    ID_SEPARATOR,  // the message pane
    ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM,
    ID_INDICATOR_SCRL,
};

constexpr unsigned kStatusBarStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP;

}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

bool CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATESTRUCT* lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (!m_wndStatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR)) return -1;
    // The frame opens even when the panes cannot be set: the bar then stays as it was created.
    m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
    return 0;
}
