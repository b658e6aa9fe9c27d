// The main frame: the platform's frame with the status bar of this program, a message pane
// and the CAP, NUM and SCRL indicators.
#ifndef SWEEPDEMO_APP_MAINFRAME_H
#define SWEEPDEMO_APP_MAINFRAME_H

#include "FrameWnd.h"
#include "StatusBar.h"

class CMainFrame : public CFrameWnd {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Passes the creation parameters to the base frame unchanged.
    bool PreCreateWindow(CREATESTRUCT& cs) override;
    // The base frame's creation, then the status bar with its four panes; -1 when either fails.
    int OnCreate(CREATESTRUCT* lpCreateStruct) override;

protected:
    CStatusBar m_wndStatusBar;
};

#endif
