// The Qt user interface's own parts: message boxes, failure reports, the busy cursor and print
// setup.
#include <QApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "QtUserInterface.h"

// Exercises the dialogs and the wait cursor in the running application. For a modal window the
// check is queued with m_modals->Then before the call that opens it, because that call does not
// return until the window is closed; the queued function inspects the window and must also close
// it.
class UserInterfaceTest : public AppFixture {};

TEST_F(UserInterfaceTest, AMessageBoxHasOneOkButtonNoIconAndBreaksLinesAtCrLf) {
    StartApp();
    // A failed ASSERT in the lambda leaves only the lambda, so the flag tells the test itself that
    // the message box came up.
    bool seen = false;
    m_modals->Then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), "Tracking Generator");
        // The CR LF of the text passed below arrives as a single line feed.
        EXPECT_EQ(box->text(), "Connect the thru.\nThen press OK.");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
        EXPECT_EQ(box->parentWidget(), Frame());
        box->button(QMessageBox::Ok)->click();
    });
    // 1 is the value of IDOK, the answer Windows gives for the OK button.
    EXPECT_EQ(
        MessageBoxA(nullptr, "Connect the thru.\r\nThen press OK.", "Tracking Generator", MB_OK),
        1);
    EXPECT_TRUE(seen);
}

TEST_F(UserInterfaceTest, AFailureIsAWarningCaptionedWithTheProgramsName) {
    StartApp();
    m_modals->Then([](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "SweepDemo");
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        EXPECT_EQ(box->text(), "Out of memory.");
        box->accept();
    });
    UserInterface::Current().ReportFailure("Out of memory.");
}

TEST_F(UserInterfaceTest, TheBusyCursorShowsWhileACallHoldsTheWindow) {
    StartApp();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        // The inner scope ends the cursor's life: its destructor must take the override away
        // again, which the last check sees as null.
        CWaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(UserInterfaceTest, PrintSetupOnlyChoosesThePrinter) {
    StartApp();
    m_modals->Then([](QWidget* window) {
        auto* dialog = qobject_cast<QPrintDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Print Setup");
        // Cancelled, so the test changes no printer choice.
        dialog->reject();
    });
    Choose("&File", "P&rint Setup...");
}
