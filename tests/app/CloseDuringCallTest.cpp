// Leaving while the analyzer does not answer: a close request during a call is acknowledged and
// waits for the call; asked again once the call has run 5 s, the window offers to quit without
// waiting; SIGTERM and SIGINT close the window by its normal path, never with a question.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "ClosingSignals.h"
#include "FrameWnd.h"
#include "HeldCallSteps.h"
#include "SweepDemoDoc.h"

namespace {

constexpr int kSettleMs = 50;
constexpr int kQuestionGoneMs = 600;

const QString kInitializing = QStringLiteral("Initializing the analyzer\u2026 %1 s");
const QString kClosing = QStringLiteral("Closing when the analyzer answers\u2026 %1 s");
const QString kQuestion = QStringLiteral(
    "The analyzer has not answered for %1 s. Quit without waiting? The measurement in progress "
    "is lost.");

class CloseDuringCallTest : public WaitClockFixture {
protected:
    // Runs Initialize, its call held, with `whileHeld` run once the call has begun.
    void InitializeWhileHeld(fake::HeldCall& held, std::function<void()> whileHeld) {
        OnceHeld(held, std::move(whileHeld));
        Choose("Command", "Initialize (10 seconds)");
        EXPECT_TRUE(held.Entered());
    }
    // The window after the command: closed by the request it held, the call's result shown.
    void ExpectClosedAfterTheCall() {
        RunPostedCommands();
        EXPECT_FALSE(Frame()->isVisible());
        EXPECT_EQ(Doc()->m_strResult, "XEMBA_Initialize returned 0");
    }
    // A close at 2 s, then another at 6.2 s, when the wait asks whether to stop waiting.
    void CloseUntilAsked() {
        m_clockMs = 2000;
        Frame()->close();
        m_clockMs = 6200;
        Frame()->close();
    }
    static bool NoModalWindow() { return QApplication::activeModalWidget() == nullptr; }
};

TEST_F(CloseDuringCallTest, ACloseRequestIsAcknowledgedAtOnceAndTheCountGoesOn) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    QString before;
    QString acknowledged;
    QString later;
    bool visibleDuring = false;
    InitializeWhileHeld(held, [&] {
        before = PaneAt(8400, kInitializing.arg(8));
        Frame()->close();
        acknowledged = Pane(0)->text();
        later = PaneAt(9100, kClosing.arg(9));
        visibleDuring = Frame()->isVisible();
        held.Release();
    });
    EXPECT_EQ(before, kInitializing.arg(8));
    EXPECT_EQ(acknowledged, kClosing.arg(8));
    EXPECT_EQ(later, kClosing.arg(9));
    EXPECT_TRUE(visibleDuring);
    ExpectClosedAfterTheCall();
}

TEST_F(CloseDuringCallTest, RequestsRepeatedBeforeFiveSecondsAreOnlyAcknowledged) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    bool noQuestion = false;
    QString pane;
    InitializeWhileHeld(held, [&] {
        m_clockMs = 4999;
        for (int i = 0; i < 3; ++i) Frame()->close();
        QTest::qWait(kSettleMs);
        noQuestion = NoModalWindow();
        pane = Pane(0)->text();
        held.Release();
    });
    EXPECT_TRUE(noQuestion);
    EXPECT_EQ(pane, kClosing.arg(4));
    ExpectClosedAfterTheCall();
}

// The first request early, the second past 5 s: the question, on top of the waiting window. No
// goes on waiting, still counting, and the call's return then closes the window.
TEST_F(CloseDuringCallTest, ASecondRequestPastFiveSecondsAsksAndNoGoesOnWaiting) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    QString question;
    QWidget* owner = nullptr;
    bool buttonsYesNo = false;
    QString paneAfterNo;
    bool visibleAfterNo = false;
    m_modals->Then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        question = box->text();
        owner = box->parentWidget();
        buttonsYesNo = box->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
        // A click: the question takes the input that the wait swallows elsewhere.
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        EXPECT_FALSE(box->isVisible());
        if (box->isVisible()) box->reject();
        QTimer::singleShot(0, [&] {
            paneAfterNo = PaneAt(7000, kClosing.arg(7));
            visibleAfterNo = Frame()->isVisible();
            held.Release();
        });
    });
    InitializeWhileHeld(held, [&] { CloseUntilAsked(); });
    EXPECT_EQ(question, kQuestion.arg(6));
    EXPECT_EQ(owner, Frame());
    EXPECT_TRUE(buttonsYesNo);
    EXPECT_EQ(paneAfterNo, kClosing.arg(7));
    EXPECT_TRUE(visibleAfterNo);
    ExpectClosedAfterTheCall();
}

// Asking to close again while the question is open asks nothing more: after No the wait goes on,
// the question does not come back, and the call's return closes the window.
TEST_F(CloseDuringCallTest, ACloseRequestWhileTheQuestionIsOpenDoesNotBringItBackAfterNo) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    bool noQuestionAfterNo = false;
    m_modals->Then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr);
        m_clockMs = 7000;
        Frame()->close();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        // Long enough for the wait to turn, and ask, many times over.
        QTimer::singleShot(kQuestionGoneMs, [&] {
            noQuestionAfterNo = NoModalWindow();
            held.Release();
        });
    });
    InitializeWhileHeld(held, [&] { CloseUntilAsked(); });
    EXPECT_TRUE(noQuestionAfterNo);
    EXPECT_TRUE(m_modals->Unexpected().empty()) << m_modals->Unexpected().front().toStdString();
    ExpectClosedAfterTheCall();
}

TEST_F(CloseDuringCallTest, TheCallReturningWhileTheQuestionIsOpenTakesItAwayAndCloses) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    bool questionGone = false;
    m_modals->Then([&](QWidget* box) {
        held.Release();
        questionGone = QTest::qWaitFor([box] { return !box->isVisible(); });
    });
    InitializeWhileHeld(held, [&] {
        m_clockMs = 30000;
        Frame()->close();
        Frame()->close();
    });
    EXPECT_TRUE(questionGone);
    ExpectClosedAfterTheCall();
}

// A close asked for during the command's first call still waits in its second; asking again
// there is the repeated request.
TEST_F(CloseDuringCallTest, ACloseHeldFromAnEarlierCallOfTheCommandCounts) {
    StartApp();
    fake::HeldCall held("XEMBA_SetTGFreqAtten");
    fake::script().duringCall = [this, inner = fake::script().duringCall](const std::string& name) {
        if (name == "XEMBA_Initialize") {
            QMetaObject::invokeMethod(Frame(), &QWidget::close, Qt::QueuedConnection);
        }
        inner(name);
    };
    QString paneAtStart;
    m_modals->Then([&](QWidget* box) {
        EXPECT_EQ(AcceptMessageBox(box), kQuestion.arg(5));
        held.Release();
    });
    InitializeWhileHeld(held, [&] {
        paneAtStart = Pane(0)->text();
        m_clockMs = 5000;
        Frame()->close();
    });
    EXPECT_EQ(paneAtStart, kClosing.arg(0));
    RunPostedCommands();
    EXPECT_FALSE(Frame()->isVisible());
}

class ClosingSignalTest : public CloseDuringCallTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClosingSignalTest, OutsideACallClosesTheWindow) {
    StartApp();
    ASSERT_TRUE(Frame()->isVisible());
    std::raise(GetParam());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Frame()->isVisible(); }));
}

// Even past 5 s, after the user's own request: the signal is acknowledged, never asked about.
TEST_P(ClosingSignalTest, DuringACallIsAcknowledgedWithoutAQuestion) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    bool received = false;
    bool noQuestion = false;
    QString pane;
    InitializeWhileHeld(held, [&] {
        m_clockMs = 6000;
        std::raise(GetParam());
        received = QTest::qWaitFor([] { return ClosingSignals::Received(); });
        Frame()->close();
        QTest::qWait(kSettleMs);
        noQuestion = NoModalWindow();
        pane = Pane(0)->text();
        held.Release();
    });
    EXPECT_TRUE(received);
    EXPECT_TRUE(noQuestion);
    EXPECT_EQ(pane, kClosing.arg(6));
    ExpectClosedAfterTheCall();
}

TEST_P(ClosingSignalTest, OneTheProgramWasStartedToIgnoreStaysIgnored) {
    std::signal(GetParam(), SIG_IGN);
    StartApp();
    std::raise(GetParam());
    QTest::qWait(kSettleMs);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_FALSE(ClosingSignals::Received());
    struct sigaction now = {};
    sigaction(GetParam(), nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
    std::signal(GetParam(), SIG_DFL);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, ClosingSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(signal.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
