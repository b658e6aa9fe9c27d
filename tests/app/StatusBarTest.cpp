// The message pane follows the highlighted menu item and reads "Ready" otherwise; View, Status
// Bar hides and shows the bar with its check mark.
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

#include "AppFixture.h"
#include "FakeXemba.h"
#include "FrameWnd.h"

class StatusBarTest : public AppFixture {
protected:
    // Highlights the item in its open popup and returns what the message pane then says.
    QString PromptOf(const QString& menuTitle, const QString& itemText) {
        QMenu* menu = Menu(menuTitle);
        menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
        menu->setActiveAction(Item(menuTitle, itemText));
        const QString prompt = Pane(0)->text();
        menu->hide();
        return prompt;
    }
    // Moves the mouse onto the item in its open popup, as a user points at it; what the message
    // pane then says.
    std::string PromptUnderMouse(const QString& menuTitle, const QString& itemText) {
        QMenu* menu = Menu(menuTitle);
        menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
        QAction* item = Item(menuTitle, itemText);
        QTest::mouseMove(menu, menu->actionGeometry(item).center());
        const QString prompt = Pane(0)->text();
        const bool highlighted = menu->activeAction() == item;
        menu->hide();
        return highlighted ? prompt.toStdString() : "(not highlighted)";
    }
    // Highlights the item with the Down key from the top of its popup, then presses `last`.
    std::string PromptByKeys(const QString& menuTitle, const QString& itemText,
                             Qt::Key last = Qt::Key_Escape) {
        QMenu* menu = Menu(menuTitle);
        menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
        QAction* item = Item(menuTitle, itemText);
        for (int i = 0; i < menu->actions().size() && menu->activeAction() != item; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        const QString prompt = Pane(0)->text();
        const bool highlighted = menu->activeAction() == item;
        QTest::keyClick(menu, last);
        menu->hide();
        QCoreApplication::processEvents();
        return highlighted ? prompt.toStdString() : "(not highlighted)";
    }
};

TEST_F(StatusBarTest, AHighlightedItemShowsTheFirstLineOfItsPrompt) {
    StartApp();
    EXPECT_EQ(PromptOf("&File", "&New\tCtrl+N"), "Create a new document");
    EXPECT_EQ(PromptOf("&File", "E&xit"), "Quit the application; prompts to save documents");
    EXPECT_EQ(PromptOf("&View", "&Status Bar"), "Show or hide the status bar");
    EXPECT_EQ(PromptOf("&Help", "&About SweepDemo..."),
              "Display program information, version number and copyright");
    EXPECT_EQ(Pane(0)->text(), "Ready");
}

// The Edit items are grey while the program has nothing to edit: pointing at one still says
// what it would do.
TEST_F(StatusBarTest, AGreyItemShowsItsPromptWhenHighlighted) {
    StartApp();
    ASSERT_FALSE(IsEnabled("&Edit", "Cu&t\tCtrl+X"));
    EXPECT_EQ(PromptUnderMouse("&Edit", "Cu&t\tCtrl+X"),
              "Cut the selection and put it on the Clipboard");
    EXPECT_EQ(PromptByKeys("&Edit", "&Paste\tCtrl+V"), "Insert Clipboard contents");
    EXPECT_EQ(PromptUnderMouse("&File", "&New\tCtrl+N"), "Create a new document");
    EXPECT_EQ(Pane(0)->text(), "Ready");
    // Highlighted is not enabled: Return on a grey item runs nothing.
    ASSERT_FALSE(IsEnabled("Command", "Close"));
    EXPECT_EQ(PromptByKeys("Command", "Close", Qt::Key_Return), "");
    EXPECT_TRUE(fake::calls().empty());
}

TEST_F(StatusBarTest, ACommandItemLeavesThePaneEmpty) {
    StartApp();
    EXPECT_EQ(PromptOf("Command", "Initialize (10 seconds)"), "");
    Choose("Command", "Initialize (10 seconds)");
    EXPECT_EQ(PromptOf("Command", "Configure"), "");
    EXPECT_EQ(PromptOf("Command", "Close"), "");
    EXPECT_EQ(Pane(0)->text(), "Ready");
}

TEST_F(StatusBarTest, TheToggleHidesAndShowsTheBarWithItsCheckMark) {
    StartApp();
    EXPECT_TRUE(IsChecked("&View", "&Status Bar"));
    Choose("&View", "&Status Bar");
    EXPECT_TRUE(Frame()->statusBar()->isHidden());
    EXPECT_FALSE(IsChecked("&View", "&Status Bar"));
    Choose("&View", "&Status Bar");
    EXPECT_FALSE(Frame()->statusBar()->isHidden());
    EXPECT_TRUE(IsChecked("&View", "&Status Bar"));
    EXPECT_EQ(Pane(0)->text(), "Ready");
}
