// Starts the real application, on whichever instrument library the test links, with its settings
// in a temporary folder, and drives it the way a user does: menus, keys and modal windows.
#ifndef SWEEPDEMO_TESTS_APP_APPFIXTURE_H
#define SWEEPDEMO_TESTS_APP_APPFIXTURE_H

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "ModalScript.h"
#include "SweepDemoApp.h"

class CFrameWnd;
class CSweepDemoDoc;
class QAction;
class QLabel;
class QMenu;

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One run of the application, as from a start without arguments.
    void StartApp();
    void StopApp();

    CFrameWnd* Frame() const;
    CSweepDemoDoc* Doc() const;
    // A file in the test's own folder.
    QString TempPath(const QString& name) const;
    QString SettingsFile() const;

    // The popup of the menu bar with this title ("&File"), and one of its items.
    QMenu* Menu(const QString& title) const;
    QAction* Item(const QString& menuTitle, const QString& itemText) const;
    // Opens the popup (its items' states are brought up to date), returns the item's state and
    // closes the popup again.
    bool IsEnabled(const QString& menuTitle, const QString& itemText);
    bool IsChecked(const QString& menuTitle, const QString& itemText);
    // Chooses the item as a click would: nothing happens when it is grey.
    void Choose(const QString& menuTitle, const QString& itemText);
    // Runs the commands that menus and keys posted.
    static void RunPostedCommands();
    // The text of status-bar pane `index`.
    QLabel* Pane(int index) const;

    std::unique_ptr<CSweepDemoApp> m_app;
    std::unique_ptr<ModalScript> m_modals;
    QTemporaryDir m_dir;
};

#endif
