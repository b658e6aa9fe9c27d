// The frame's status bar: a message pane that takes the remaining width, then indicator panes,
// each showing the string of its id.
#ifndef SWEEPDEMO_PLATFORM_QT_STATUSBAR_H
#define SWEEPDEMO_PLATFORM_QT_STATUSBAR_H

#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <vector>

#include "FrameWnd.h"
#include "LockIndicators.h"

// Window styles of a control bar.
constexpr unsigned WS_CHILD = 0x40000000;
constexpr unsigned WS_VISIBLE = 0x10000000;
constexpr unsigned CBRS_BOTTOM = 0x8000;
constexpr unsigned CBRS_BORDER_TOP = 0x0200;

class CStatusBar {
public:
    CStatusBar() = default;
    ~CStatusBar();
    CStatusBar(const CStatusBar&) = delete;
    CStatusBar& operator=(const CStatusBar&) = delete;

    // Creates the bar at the bottom of the frame (the frame owns the window); visible when the
    // style has WS_VISIBLE. False when the frame has a status bar already. The frame's status
    // bar (AFX_IDW_STATUS_BAR) shows the frame's messages in its first pane.
    bool Create(CFrameWnd* pParentWnd, unsigned dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                unsigned nID = AFX_IDW_STATUS_BAR);
    // Replaces the panes: id 0 is the message pane, any other id an indicator with the string
    // of that number. False before Create.
    bool SetIndicators(const unsigned* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    void SetPaneText(int nIndex, const QString& text);
    // The pane's window; null outside the panes.
    QLabel* GetPane(int nIndex) const;

private:
    // The frame stops showing its messages in this bar's first pane.
    void ReleaseMessagePane();

    QPointer<CFrameWnd> m_frame;
    QPointer<QStatusBar> m_bar;
    QPointer<LockIndicators> m_indicators;
    std::vector<QPointer<QLabel>> m_panes;
    bool m_showsMessages = false;
};

#endif
