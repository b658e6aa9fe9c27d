// The message pane follows the highlighted menu item and reads "Ready" otherwise; View, Status
// Bar hides and shows the bar with its check mark.
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "AppFixture.h"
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
