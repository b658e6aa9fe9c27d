// Started without arguments: one frame with menu 128, the instructions screen, "Ready" and the
// lock indicators, the caption, and only Initialize enabled.
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "AppFixture.h"
#include "FrameWnd.h"

namespace {

struct PopupTexts {
    QString title;
    QStringList items;  // "-" for a separator
};

const PopupTexts kMenu128[] = {
    {"&File",
     {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "-", "&Print...\tCtrl+P",
      "Print Pre&view", "P&rint Setup...", "-", "Recent File", "-", "E&xit"}},
    {"&Edit", {"&Undo\tCtrl+Z", "-", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}},
    {"Command",
     {"Initialize (10 seconds)", "Configure", "Slow Sweep", "Fast Sweep",
      "Tracking Generator Sweep", "Tracking Generator Level", "Show I/Q AM Demod",
      "Show I/Q FM Demod", "Show Raw I / Q", "Close"}},
    {"&View", {"&Status Bar"}},
    {"&Help", {"&About SweepDemo..."}},
};

}  // namespace

class StartupTest : public AppFixture {};

TEST_F(StartupTest, TheMenuBarIsMenu128) {
    StartApp();
    const QList<QAction*> popups = Frame()->menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(std::size(kMenu128)));
    for (size_t p = 0; p < std::size(kMenu128); ++p) {
        const PopupTexts& expected = kMenu128[p];
        QAction* popup = popups[static_cast<qsizetype>(p)];
        EXPECT_EQ(popup->text(), expected.title);
        ASSERT_NE(popup->menu(), nullptr);
        QStringList texts;
        for (QAction* item : popup->menu()->actions()) {
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
            // Keys are bound once, from the accelerator table, never by an item.
            EXPECT_TRUE(item->shortcut().isEmpty()) << item->text().toStdString();
        }
        EXPECT_EQ(texts, expected.items) << expected.title.toStdString();
    }
}

TEST_F(StartupTest, TheViewShowsTheInstructionsScreenInItsPicture) {
    StartApp();
    Frame()->resize(900, 700);
    const QImage picture = Frame()->centralWidget()->grab().toImage();
    ASSERT_GE(picture.width(), 700);
    // The 640 x 480 picture is white, with black text on the status line; beyond it the
    // window's background shows.
    EXPECT_EQ(picture.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(639, 479), QColor(Qt::white));
    EXPECT_NE(picture.pixelColor(680, 100), QColor(Qt::white));
    int darkOnStatusLine = 0;
    for (int y = 10; y < 30; ++y) {
        for (int x = 10; x < 300; ++x) darkOnStatusLine += picture.pixelColor(x, y).value() < 100;
    }
    EXPECT_GT(darkOnStatusLine, 50);
    // No frame box: the row of its top edge stays white.
    EXPECT_EQ(picture.pixelColor(400, 79), QColor(Qt::white));
}

// The picture's right and bottom rows hold the frame box's edges: the view asks for room for both.
TEST_F(StartupTest, TheViewAsksForThePictureWithTheFrameBoxsEdges) {
    StartApp();
    EXPECT_EQ(Frame()->centralWidget()->sizeHint(), QSize(641, 481));
}

TEST_F(StartupTest, TheStatusBarReadsReadyWithTheThreeLockIndicators) {
    StartApp();
    EXPECT_TRUE(Frame()->statusBar()->isVisibleTo(Frame()));
    ASSERT_NE(Pane(0), nullptr);
    EXPECT_EQ(Pane(0)->text(), "Ready");
    const char* indicators[] = {"CAP", "NUM", "SCRL"};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NE(Pane(i), nullptr);
        EXPECT_EQ(Pane(i)->text(), indicators[i - 1]);
        // The offscreen platform does not tell the locks' state: the panes stay grey.
        EXPECT_FALSE(Pane(i)->isEnabled());
    }
    EXPECT_EQ(Pane(4), nullptr);
}

TEST_F(StartupTest, TheCaptionNamesTheUntitledDocument) {
    StartApp();
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_FALSE(Frame()->windowIcon().isNull());
}

TEST_F(StartupTest, OnlyInitializeIsEnabledAndTheRecentFileItemIsGrey) {
    StartApp();
    EXPECT_TRUE(IsEnabled("Command", "Initialize (10 seconds)"));
    for (const char* item : {"Configure", "Slow Sweep", "Fast Sweep", "Tracking Generator Sweep",
                             "Tracking Generator Level", "Show I/Q AM Demod", "Show I/Q FM Demod",
                             "Show Raw I / Q", "Close"}) {
        EXPECT_FALSE(IsEnabled("Command", item)) << item;
    }
    EXPECT_FALSE(IsEnabled("&File", "Recent File"));
    for (const char* item : {"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...",
                             "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "E&xit"}) {
        EXPECT_TRUE(IsEnabled("&File", item)) << item;
    }
}
