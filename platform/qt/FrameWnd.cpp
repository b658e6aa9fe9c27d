#include "FrameWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include "AcceleratorKeys.h"
#include "AcceleratorTable.h"
#include "Document.h"
#include "Guarded.h"
#include "MenuResource.h"
#include "QtResources.h"
#include "StringTable.h"
#include "View.h"
#include "ViewWidget.h"
#include "resource.h"

namespace {

constexpr const char* kCommandProperty = "command";
constexpr int kRecentFileCount = ID_FILE_MRU_FILE4 - ID_FILE_MRU_FILE1 + 1;

unsigned CommandOf(const QAction* action) {
    return action != nullptr ? action->property(kCommandProperty).toUInt() : 0;
}

// "&1 /home/ann/trace.dat": the number is the mnemonic; an & or a tab in the path stays text.
QString RecentFileText(int index, const std::string& path) {
    QString shown = QString::fromStdString(path);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

}  // namespace

CFrameWnd::CFrameWnd() {
    m_router.SetTargets({this});
}

CFrameWnd::~CFrameWnd() {
    // Menus emit signals while Qt takes them down; nothing of ours may answer by then.
    for (QMenu* menu : findChildren<QMenu*>()) menu->disconnect(this);
}

bool CFrameWnd::PreCreateWindow(CREATESTRUCT&) {
    return true;
}

int CFrameWnd::OnCreate(CREATESTRUCT*) {
    return 0;
}

bool CFrameWnd::LoadFrame(unsigned nIDResource) {
    CREATESTRUCT cs;
    if (!PreCreateWindow(cs)) return false;
    m_strTitle = ResourceStringField(nIDResource, kDocWindowTitle);
    setWindowTitle(m_strTitle);
    setWindowIcon(LoadIconGroup(static_cast<int>(nIDResource)));
    if (const MenuResource* menu = FindMenu(static_cast<int>(nIDResource))) BuildMenuBar(*menu);
    if (const AcceleratorTable* table = FindAcceleratorTable(static_cast<int>(nIDResource))) {
        BindAccelerators(*table);
    }
    if (OnCreate(&cs) == -1) return false;
    if (cs.cx > 0 && cs.cy > 0) {
        resize(cs.cx, cs.cy);
    } else {
        resize(sizeHint());
    }
    return true;
}

void CFrameWnd::BuildMenuBar(const MenuResource& menu) {
    for (const MenuPopup& popup : menu.popups) {
        QMenu* qmenu = menuBar()->addMenu(QString::fromUtf8(popup.text));
        for (const MenuItem& item : popup.items) {
            if ((item.flags & MF_SEPARATOR) != 0) {
                qmenu->addSeparator();
                continue;
            }
            // The text after the tab is only shown; keys come from the accelerator table.
            QAction* action =
                CreateCommandAction(QString::fromUtf8(item.text), item.command, qmenu);
            action->setEnabled((item.flags & MF_GRAYED) == 0);
            qmenu->addAction(action);
            if (item.command == ID_FILE_MRU_FILE1) {
                m_recentFileMenu = qmenu;
                m_recentFilePlaceholder = action;
            }
        }
        connect(qmenu, &QMenu::aboutToShow, this, [this, qmenu] { UpdateMenuItems(qmenu); });
        connect(qmenu, &QMenu::hovered, this, [this](QAction* action) { ShowPrompt(action); });
        connect(qmenu, &QMenu::aboutToHide, this,
                [this] { SetMessageText(ResourceString(AFX_IDS_IDLEMESSAGE)); });
    }
}

QAction* CFrameWnd::CreateCommandAction(const QString& text, unsigned nID, QMenu* menu) {
    auto* action = new QAction(text, menu);
    action->setProperty(kCommandProperty, nID);
    action->setStatusTip(ResourceStringField(nID, 0));
    connect(action, &QAction::triggered, this, [this, action] {
        // The check mark is the availability handler's to set, not Qt's to toggle.
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        PostCommand(CommandOf(action));
    });
    return action;
}

void CFrameWnd::BindAccelerators(const AcceleratorTable& table) {
    for (const Accelerator& accelerator : table.entries) {
        const QKeySequence keys = KeySequenceFor(accelerator);
        if (keys.isEmpty()) continue;
        auto* shortcut = new QShortcut(keys, this);
        const unsigned nID = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, nID] { PostCommand(nID); });
    }
}

void CFrameWnd::UpdateMenuItems(QMenu* menu) {
    RunGuarded([&] {
        for (QAction* action : menu->actions()) {
            const unsigned nID = CommandOf(action);
            if (nID == 0) continue;
            const CCmdUI state = m_router.Query(nID);
            action->setEnabled(state.m_bEnabled);
            // Only an item that shows a mark is checkable, so others have no empty box.
            action->setCheckable(state.m_nCheck != 0);
            action->setChecked(state.m_nCheck != 0);
        }
    });
}

void CFrameWnd::ShowPrompt(const QAction* action) {
    const unsigned nID = CommandOf(action);
    SetMessageText(nID != 0 ? ResourceStringField(nID, 0) : ResourceString(AFX_IDS_IDLEMESSAGE));
}

bool CFrameWnd::event(QEvent* event) {
    // Qt would show an action's status tip as a temporary message and clear the pane for an
    // empty one; the message pane follows the highlighted item instead, and "Ready" otherwise.
    if (event->type() == QEvent::StatusTip) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ShowPrompt(menu != nullptr ? menu->activeAction() : nullptr);
        return true;
    }
    return QMainWindow::event(event);
}

void CFrameWnd::SetActiveView(CView* pView) {
    m_pActiveView = pView;
    if (pView != nullptr) setCentralWidget(new ViewWidget(*pView, this));
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pActiveView != nullptr ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::SetCommandTargets(const std::vector<CCmdTarget*>& targets) {
    std::vector<CCmdTarget*> route{this};
    route.insert(route.end(), targets.begin(), targets.end());
    m_router.SetTargets(std::move(route));
}

CCmdUI CFrameWnd::QueryCommand(unsigned nID) const {
    return m_router.Query(nID);
}

bool CFrameWnd::ExecuteCommand(unsigned nID) {
    // A command posted before another began to wait for the instrument reaches here during that
    // wait; the user could not have meant it to run afterwards.
    if (m_bCommandRunning) return false;
    m_bCommandRunning = true;
    // Until the document next says it is whole (its update of the views), repaints show the
    // picture of before the command: never a trace half taken.
    FreezeView();
    const bool handled = m_router.Execute(nID);
    m_bCommandRunning = false;
    if (auto* view = dynamic_cast<ViewWidget*>(centralWidget())) view->Thaw();
    if (m_bClosePending) {
        m_bClosePending = false;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return handled;
}

void CFrameWnd::FreezeView() {
    if (auto* view = dynamic_cast<ViewWidget*>(centralWidget())) view->Freeze();
}

void CFrameWnd::PostCommand(unsigned nID) {
    // As the native platform posts a menu's command once its menu loop has ended: the menu is
    // gone from the screen before the command begins.
    QMetaObject::invokeMethod(
        this, [this, nID] { ExecuteCommand(nID); }, Qt::QueuedConnection);
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    if (m_bCommandRunning) {
        m_bClosePending = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void CFrameWnd::ShowWindow(int nCmdShow) {
    setVisible(nCmdShow != SW_HIDE);
}

void CFrameWnd::UpdateWindow() {
    repaint();
}

void CFrameWnd::OnUpdateFrameTitle() {
    const CDocument* document = GetActiveDocument();
    setWindowTitle(document != nullptr ? QString::fromStdString(document->GetTitle()) +
                                             QStringLiteral(" - ") + m_strTitle
                                       : m_strTitle);
}

void CFrameWnd::SetMessageText(const QString& text) {
    if (m_messagePane) m_messagePane->setText(text);
}

void CFrameWnd::SetRecentFiles(const std::vector<std::string>& paths) {
    if (!m_recentFileMenu || !m_recentFilePlaceholder) return;
    for (const QPointer<QAction>& entry : m_recentFileEntries) delete entry.data();
    m_recentFileEntries.clear();
    if (paths.empty()) {
        m_recentFilePlaceholder->setText(QStringLiteral("Recent File"));
        m_recentFilePlaceholder->setEnabled(false);
        return;
    }
    m_recentFilePlaceholder->setText(RecentFileText(0, paths.front()));
    m_recentFilePlaceholder->setEnabled(true);
    const QList<QAction*> actions = m_recentFileMenu->actions();
    const qsizetype after = actions.indexOf(m_recentFilePlaceholder.data()) + 1;
    QAction* before = after < actions.size() ? actions[after] : nullptr;
    const int count = std::min(static_cast<int>(paths.size()), kRecentFileCount);
    for (int i = 1; i < count; ++i) {
        QAction* entry =
            CreateCommandAction(RecentFileText(i, paths[static_cast<size_t>(i)]),
                                ID_FILE_MRU_FILE1 + static_cast<unsigned>(i), m_recentFileMenu);
        m_recentFileMenu->insertAction(before, entry);
        m_recentFileEntries.emplace_back(entry);
    }
}

void CFrameWnd::AddControlBar(unsigned nID, QWidget* bar) {
    m_controlBars[nID] = bar;
}

QWidget* CFrameWnd::GetControlBar(unsigned nID) const {
    const auto found = m_controlBars.find(nID);
    return found == m_controlBars.end() ? nullptr : found->second.data();
}

const CCmdTarget::MessageMap* CFrameWnd::GetMessageMap() const {
    using F = CFrameWnd;
    static const MessageMapEntry entries[] = {
        OnCommand(ID_VIEW_STATUS_BAR, &F::OnViewStatusBar),
        OnUpdate(ID_VIEW_STATUS_BAR, &F::OnUpdateViewStatusBar),
    };
    static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
    return &map;
}

void CFrameWnd::OnViewStatusBar() {
    if (QWidget* bar = GetControlBar(AFX_IDW_STATUS_BAR)) bar->setHidden(!bar->isHidden());
}

void CFrameWnd::OnUpdateViewStatusBar(CCmdUI* pCmdUI) {
    const QWidget* bar = GetControlBar(AFX_IDW_STATUS_BAR);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar != nullptr && !bar->isHidden() ? 1 : 0);
}
