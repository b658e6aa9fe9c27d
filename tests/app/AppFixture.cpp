/*
 * Runs the application inside a temporary folder and works its menus from the test's side. SetUp
 * redirects the settings before StartApp can create the application, and TearDown stops it before
 * judging the modal windows seen. Menu lookups go through Frame, so they need a started
 * application.
 */
#include "AppFixture.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>

#include "FrameWnd.h"
#include "SweepDemoDoc.h"

void AppFixture::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // Settings never touch the user's own: the per-user folder is the test's.
    const QString config = TempPath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
    qputenv("HOME", TempPath(QStringLiteral("home")).toLocal8Bit());
    // Existing QSettings objects keep their old path, so this has to come before the application
    // creates its own.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config);
    m_modals = std::make_unique<ModalScript>();
}

void AppFixture::TearDown() {
    // m_modals must outlive the application, so that a window opened by ExitInstance can still be
    // judged below.
    StopApp();
    EXPECT_TRUE(m_modals->Finished()) << "a modal window that the test expected never opened";
    for (const QString& title : m_modals->Unexpected()) {
        ADD_FAILURE() << "unexpected modal window: " << title.toStdString();
    }
    m_modals.reset();
}

void AppFixture::StartApp() {
    m_app = std::make_unique<CSweepDemoApp>();
    ASSERT_TRUE(m_app->InitInstance());
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
}

void AppFixture::StopApp() {
    // A test may stop the application itself; TearDown's second call then does nothing.
    if (!m_app) return;
    m_app->ExitInstance();
    m_app.reset();
}

CFrameWnd* AppFixture::Frame() const {
    return m_app ? m_app->m_pMainWnd : nullptr;
}

CSweepDemoDoc* AppFixture::Doc() const {
    return Frame() != nullptr ? dynamic_cast<CSweepDemoDoc*>(Frame()->GetActiveDocument())
                              : nullptr;
}

QString AppFixture::TempPath(const QString& name) const {
    return m_dir.filePath(name);
}

QString AppFixture::SettingsFile() const {
    return TempPath(QStringLiteral("config/Local AppWizard-Generated Applications/SweepDemo.ini"));
}

QMenu* AppFixture::Menu(const QString& title) const {
    for (QAction* action : Frame()->menuBar()->actions()) {
        // The match is exact, mnemonic ampersand included: "File" does not find "&File".
        if (action->text() == title) return action->menu();
    }
    return nullptr;
}

QAction* AppFixture::Item(const QString& menuTitle, const QString& itemText) const {
    QMenu* menu = Menu(menuTitle);
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == itemText) return action;
    }
    return nullptr;
}

bool AppFixture::IsEnabled(const QString& menuTitle, const QString& itemText) {
    QMenu* menu = Menu(menuTitle);
    menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    // Looked up after popup(), whose aboutToShow signal lets the menu update its items first.
    QAction* item = Item(menuTitle, itemText);
    const bool enabled = item != nullptr && item->isEnabled();
    menu->hide();
    EXPECT_NE(item, nullptr) << itemText.toStdString();
    return enabled;
}

bool AppFixture::IsChecked(const QString& menuTitle, const QString& itemText) {
    QMenu* menu = Menu(menuTitle);
    menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    QAction* item = Item(menuTitle, itemText);
    // False also stands for an item that is missing or not checkable; unlike in IsEnabled, nothing
    // is reported.
    const bool checked = item != nullptr && item->isCheckable() && item->isChecked();
    menu->hide();
    return checked;
}

void AppFixture::Choose(const QString& menuTitle, const QString& itemText) {
    QMenu* menu = Menu(menuTitle);
    menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    QAction* item = Item(menuTitle, itemText);
    // Closed before the trigger, so the command does not run under an open popup.
    menu->hide();
    ASSERT_NE(item, nullptr) << itemText.toStdString();
    item->trigger();
    RunPostedCommands();
}

void AppFixture::RunPostedCommands() {
    // Only queued calls are delivered; other posted events, such as deferred deletions, stay in
    // the queue.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

QLabel* AppFixture::Pane(int index) const {
    return Frame()->statusBar()->findChild<QLabel*>(QStringLiteral("pane%1").arg(index));
}
