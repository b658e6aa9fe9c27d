// The main frame window: menu bar and accelerators from the resources of its number, the view
// as its client area, the control bars (the status bar), the caption, the status-bar prompts,
// and the routing of every menu and accelerator command through the frame, the view, the
// document and the application, in that order. A command that no target handles is grey in the
// menu and does nothing from the keyboard; availability handlers run when a menu opens and
// again before any command runs, so a disabled command never runs. A command chosen from a menu
// or by its keys runs once the menu has closed; commands run one at a time, and a close request
// that arrives while one runs closes the window after it.
#ifndef SWEEPDEMO_PLATFORM_QT_FRAMEWND_H
#define SWEEPDEMO_PLATFORM_QT_FRAMEWND_H

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <string>
#include <vector>

#include "CmdTarget.h"
#include "CommandRouter.h"

class CDocument;
class CView;
class QMenu;
struct AcceleratorTable;
struct MenuResource;

// The creation parameters of a frame window.
struct CREATESTRUCT {
    int cx = 0;  // initial width and height in pixels; 0 fits the view
    int cy = 0;
};

// The id of the frame's status bar, which is also the command that shows and hides it.
constexpr unsigned AFX_IDW_STATUS_BAR = 59393;

// Show states.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;

// The routing base comes first: a handler from the routing table is then called on the object's
// own address, with no adjustment between the two bases.
class CFrameWnd : public CCmdTarget, public QMainWindow {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the window from the resources of this number: menu, accelerators, icon and the
    // title from the document string. Calls PreCreateWindow, then OnCreate; false when either
    // refused, and the frame is then unusable.
    bool LoadFrame(unsigned nIDResource);
    // May change the creation parameters; false stops the creation.
    virtual bool PreCreateWindow(CREATESTRUCT& cs);
    // The window exists: 0 to go on, -1 to stop the creation.
    virtual int OnCreate(CREATESTRUCT* lpCreateStruct);

    // The view becomes the client area; call before LoadFrame.
    void SetActiveView(CView* pView);
    CView* GetActiveView() const { return m_pActiveView; }
    CDocument* GetActiveDocument() const;
    // Commands the frame does not handle go on to these targets, in order.
    void SetCommandTargets(const std::vector<CCmdTarget*>& targets);

    // The command's state as the targets' availability handlers set it.
    CCmdUI QueryCommand(unsigned nID) const;
    // Runs the command if it is enabled and no other command is running; true if a handler ran.
    // Nothing escapes.
    bool ExecuteCommand(unsigned nID);
    // Runs the command at the next turn of the event loop.
    void PostCommand(unsigned nID);
    // Whether a close request waits for the running command to end.
    bool IsClosePending() const { return m_bClosePending; }
    // The user chose to stay after all: a close held for the running command is dropped.
    void CancelPendingClose() { m_bClosePending = false; }
    // Until the document's next update of its views, repaints show the view's picture as it
    // stands now.
    void FreezeView();

    void ShowWindow(int nCmdShow);
    // Paints the window now rather than at the next turn of the event loop.
    void UpdateWindow();
    // The caption: the document's title, a dash and the window title ("Untitled - SweepDemo").
    void OnUpdateFrameTitle();
    // The text of the status bar's message pane.
    void SetMessageText(const QString& text);
    // The recent-file entries of the File menu, most recent first; none shows the grey
    // placeholder.
    void SetRecentFiles(const std::vector<std::string>& paths);

    // Control bars by id: the status bar registers itself when it is created.
    void AddControlBar(unsigned nID, QWidget* bar);
    QWidget* GetControlBar(unsigned nID) const;
    // The pane that shows the messages: the frame's status bar registers its first pane when it
    // sets its panes, and takes it back when it goes. Null shows them nowhere.
    void SetMessagePane(QLabel* pane) { m_messagePane = pane; }
    QLabel* GetMessagePane() const { return m_messagePane.data(); }

    // The status-bar toggle.
    const MessageMap* GetMessageMap() const override;
    void OnViewStatusBar();
    void OnUpdateViewStatusBar(CCmdUI* pCmdUI);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenuBar(const MenuResource& menu);
    void BindAccelerators(const AcceleratorTable& table);
    void UpdateMenuItems(QMenu* menu);
    void ShowPrompt(const QAction* action);
    QAction* CreateCommandAction(const QString& text, unsigned nID, QMenu* menu);

    CommandRouter m_router;
    CView* m_pActiveView = nullptr;
    QString m_strTitle;
    std::map<unsigned, QPointer<QWidget>> m_controlBars;
    QPointer<QLabel> m_messagePane;
    QPointer<QMenu> m_recentFileMenu;
    QPointer<QAction> m_recentFilePlaceholder;
    std::vector<QPointer<QAction>> m_recentFileEntries;
    bool m_bCommandRunning = false;
    bool m_bClosePending = false;
};

#endif
