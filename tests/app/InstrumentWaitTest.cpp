// The window while the instrument works: the library's calls are made on the one instrument
// thread, the window repaints its last whole picture and says what it waits for, and nothing the
// user does meanwhile is acted on, then or afterwards; a close request waits for the call.
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <cfenv>
#include <future>
#include <limits>
#include <memory>
#include <set>

#include "AppFixture.h"
#include "FakeXemba.h"
#include "FrameWnd.h"
#include "HeldCallSteps.h"
#include "InstrumentThread.h"
#include "SweepDemoDoc.h"

namespace {

constexpr int kTrappedExceptions = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

void Accept(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->accept();
}

std::vector<std::string> CallNames() {
    std::vector<std::string> names;
    for (const fake::Call& call : fake::calls()) names.push_back(call.name);
    return names;
}

// The calls as the library saw them: names and numeric arguments.
std::vector<std::pair<std::string, std::vector<double>>> CallsMade() {
    std::vector<std::pair<std::string, std::vector<double>>> made;
    for (const fake::Call& call : fake::calls()) made.emplace_back(call.name, call.args);
    return made;
}

// Accelerators reach the active window only, and a dialog that closes on the offscreen platform
// leaves none active.
bool Activate(QWidget* window) {
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Returns once every call handed to the instrument thread so far has returned and told its wait.
void WaitForTheInstrumentThread() {
    std::promise<void> reached;
    InstrumentThread::Get().Post([] {}, [&reached](std::exception_ptr) { reached.set_value(); });
    reached.get_future().wait();
}

class InstrumentWaitTest : public WaitClockFixture {
protected:
    // Initialize, Configure and one slow sweep: a trace on screen.
    void MeasureOnce() {
        StartApp();
        Frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
        Choose("Command", "Initialize (10 seconds)");
        m_modals->Then(Accept);
        Choose("Command", "Configure");
        m_modals->Then(Accept);
        Choose("Command", "Slow Sweep");
        ASSERT_TRUE(Doc()->m_bTraceValid);
    }
    QImage ViewPicture() const { return Frame()->centralWidget()->grab().toImage(); }
};

TEST_F(InstrumentWaitTest, WhileASweepRunsTheWindowRepaintsItsLastPictureAndIgnoresTheUser) {
    MeasureOnce();
    const QImage before = ViewPicture();
    const QSize sizeBefore = Frame()->size();
    // The same sweep without a wait, for the calls it makes.
    fake::Reset();
    m_modals->Then(Accept);
    Choose("Command", "Slow Sweep");
    const auto callsWithoutWait = CallsMade();
    fake::Reset();
    // The window is small when the command begins, and grows during the call.
    Frame()->resize(sizeBefore / 2);
    QCoreApplication::processEvents();

    fake::HeldCall held("XEMBA_GetSlowSweep");
    QString statusDuring;
    bool traceValidDuring = true;
    QImage pictureDuring;
    QSize viewSizeDuring;
    bool closedDuring = true;
    bool popupDuring = true;
    OnceHeld(held, [&] {
        statusDuring = Pane(0)->text();
        traceValidDuring = Doc()->m_bTraceValid;
        Frame()->resize(sizeBefore + QSize(120, 90));
        QCoreApplication::processEvents();
        viewSizeDuring = Frame()->centralWidget()->size();
        pictureDuring = ViewPicture();
        // Keys, an accelerator, a click on a menu's title and a menu command.
        EXPECT_TRUE(Activate(Frame()));
        QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(Frame(), Qt::Key_C, Qt::AltModifier);
        QMenuBar* bar = Frame()->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(Menu("Command")->menuAction()).center());
        Item("Command", "Close")->trigger();
        QCoreApplication::processEvents();
        popupDuring = QApplication::activePopupWidget() != nullptr;
        Frame()->close();
        closedDuring = !Frame()->isVisible();
        held.Release();
    });
    m_modals->Then(Accept);
    Choose("Command", "Slow Sweep");

    EXPECT_TRUE(statusDuring.startsWith(QStringLiteral("Taking the slow sweep\u2026 ")))
        << statusDuring.toStdString();
    EXPECT_TRUE(statusDuring.endsWith(QStringLiteral(" s"))) << statusDuring.toStdString();
    // The document was half-way: no valid trace. The window still showed the last one.
    EXPECT_FALSE(traceValidDuring);
    EXPECT_GT(viewSizeDuring.width(), before.width());
    EXPECT_EQ(pictureDuring.copy(before.rect()), before);
    EXPECT_FALSE(popupDuring);
    EXPECT_FALSE(closedDuring);

    // Afterwards: the sweep as without the wait, and nothing of what the user did.
    RunPostedCommands();
    EXPECT_EQ(CallsMade(), callsWithoutWait);
    EXPECT_EQ(CallNames(),
              (std::vector<std::string>{"XEMBA_GetSlowSweepCount", "XEMBA_GetSlowSweep"}));
    EXPECT_TRUE(Doc()->m_bTraceValid);
    EXPECT_TRUE(Doc()->m_bInitialized);
    EXPECT_EQ(Doc()->m_strResult, "XEMBA_GetSlowSweep returned 0. SweepSize = 10");
    EXPECT_EQ(Pane(0)->text(), "Ready");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The close request, held through the call, closes the window now.
    EXPECT_FALSE(Frame()->isVisible());
}

// A menu's command runs once the menu loop is over, not inside the menu's trigger.
TEST_F(InstrumentWaitTest, AChosenCommandRunsAfterTheMenuHasClosed) {
    StartApp();
    bool popupDuringTheCall = true;
    fake::script().duringCall = [&](const std::string&) {
        popupDuringTheCall = QApplication::activePopupWidget() != nullptr;
    };
    QMenu* menu = Menu("Command");
    menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    Item("Command", "Initialize (10 seconds)")->trigger();
    EXPECT_TRUE(fake::calls().empty());
    menu->hide();
    RunPostedCommands();
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"XEMBA_Initialize", "XEMBA_SetTGFreqAtten"}));
    EXPECT_FALSE(popupDuringTheCall);
}

TEST_F(InstrumentWaitTest, InitializeSaysWhatItWaitsFor) {
    StartApp();
    fake::HeldCall held("XEMBA_Initialize");
    QString statusDuring;
    QString statusASecondLater;
    bool busyCursor = false;
    OnceHeld(held, [&] {
        statusDuring = Pane(0)->text();
        busyCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        statusASecondLater = PaneAt(1300, QStringLiteral("Initializing the analyzer\u2026 1 s"));
        held.Release();
    });
    Choose("Command", "Initialize (10 seconds)");
    EXPECT_EQ(statusDuring, QStringLiteral("Initializing the analyzer\u2026 0 s"));
    EXPECT_EQ(statusASecondLater, QStringLiteral("Initializing the analyzer\u2026 1 s"));
    EXPECT_TRUE(busyCursor);
    EXPECT_EQ(Pane(0)->text(), "Ready");
    EXPECT_EQ(Doc()->m_strResult, "XEMBA_Initialize returned 0");
}

TEST_F(InstrumentWaitTest, EveryCallOfEveryCommandIsMadeOnTheSameThreadOffTheWindowsOwn) {
    StartApp();
    const auto accept = [this](int count) {
        for (int i = 0; i < count; ++i) {
            m_modals->Then([](QWidget* window) {
                if (auto* dialog = qobject_cast<QDialog*>(window)) {
                    dialog->accept();
                } else {
                    AcceptMessageBox(window);
                }
            });
        }
    };
    Choose("Command", "Initialize (10 seconds)");
    accept(1);
    Choose("Command", "Configure");
    accept(1);
    Choose("Command", "Slow Sweep");
    accept(1);
    Choose("Command", "Fast Sweep");
    accept(3);
    Choose("Command", "Tracking Generator Sweep");
    for (const char* iq : {"Show Raw I / Q", "Show I/Q FM Demod", "Show I/Q AM Demod"}) {
        accept(2);
        Choose("Command", iq);
    }
    Choose("Command", "Close");

    const std::set<std::string> expected{"XEMBA_Initialize",      "XEMBA_SetTGFreqAtten",
                                         "XEMBA_Configure",       "XEMBA_GetSlowSweepCount",
                                         "XEMBA_GetSlowSweep",    "XEMBA_GetFastSweepCount",
                                         "XEMBA_GetFastSweep",    "XEMBA_ProcTGSweep",
                                         "XEMBA_GetIQDataPacket", "XEMBA_Reset"};
    const std::vector<std::string> names = CallNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
    const std::thread::id instrument = fake::calls().front().thread;
    EXPECT_NE(instrument, std::this_thread::get_id());
    for (const fake::Call& call : fake::calls()) EXPECT_EQ(call.thread, instrument) << call.name;
}

TEST_F(InstrumentWaitTest, ALibraryThatUnmasksFloatingPointTrapsCannotStopTheProgram) {
    std::vector<int> trapsFoundByTheLibrary;
    fake::script().duringCall = [&](const std::string&) {
        trapsFoundByTheLibrary.push_back(fegetexcept());
        feenableexcept(kTrappedExceptions);
    };
    fake::script().sweepValue = [](int32_t i) {
        const double levels[] = {std::numeric_limits<double>::quiet_NaN(), 1e308, -1e308};
        return levels[i % 3];
    };
    MeasureOnce();
    m_modals->Then(Accept);
    Choose("Command", "Fast Sweep");

    ASSERT_TRUE(Doc()->m_bTraceValid);
    EXPECT_FALSE(ViewPicture().isNull());
    // Each call found the traps masked again, though the call before had unmasked them.
    ASSERT_FALSE(trapsFoundByTheLibrary.empty());
    for (const int traps : trapsFoundByTheLibrary) EXPECT_EQ(traps, 0);
}

// Told to quit while a call runs (the session ends, say), the wait still lasts until the call has
// returned: the call writes into the command's buffers to its end.
TEST_F(InstrumentWaitTest, AQuitDuringACallWaitsForTheCallToReturn) {
    MeasureOnce();
    fake::script().sweepCode = 2;
    fake::HeldCall held("XEMBA_GetSlowSweep");
    OnceHeld(held, [&held] {
        QCoreApplication::exit(0);
        held.Release();
    });
    m_modals->Then(Accept);
    Choose("Command", "Slow Sweep");
    EXPECT_TRUE(held.Entered());
    ASSERT_TRUE(Doc()->m_bTraceValid);
    EXPECT_EQ(Doc()->m_strResult, "XEMBA_GetSlowSweep returned 2. SweepSize = 10");
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(Doc()->m_pTrace[i], -100.0 + i) << i;
    // Qt remembers the quit until the application's own loop has run: run it once, so the tests
    // after this one in the process get their event loops back.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Input that reached the program as the call returned is swallowed too, not acted on once the
// command has ended: here an accelerator for Open, queued by the library in its last instant.
TEST_F(InstrumentWaitTest, AnAcceleratorQueuedAsTheCallReturnsIsNotActedOn) {
    MeasureOnce();
    // Made here: a key event finds its keyboard device, which belongs to this thread.
    auto press = std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_O, Qt::ControlModifier);
    auto release = std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_O, Qt::ControlModifier);
    fake::HeldCall held("XEMBA_GetSlowSweep", [&] {
        QCoreApplication::postEvent(Frame(), press.release());
        QCoreApplication::postEvent(Frame(), release.release());
    });
    OnceHeld(held, [this, &held] {
        EXPECT_TRUE(Activate(Frame()));
        held.Release();
        // The wait learns that the call has returned before it sees the keys.
        WaitForTheInstrumentThread();
    });
    m_modals->Then(Accept);
    Choose("Command", "Slow Sweep");
    // The keys, had they stayed queued, and the command they would have posted.
    QCoreApplication::processEvents();
    RunPostedCommands();
    EXPECT_TRUE(held.Entered());
    EXPECT_TRUE(m_modals->Unexpected().empty()) << m_modals->Unexpected().front().toStdString();
}

// A command that waits for the user between two calls shows the picture of before the command
// all along, though the document has begun to change.
TEST_F(InstrumentWaitTest, AGeneratorSweepsPromptShowsThePictureOfBeforeTheCommand) {
    fake::script().fillIQ = [](int32_t* i, int32_t* q, int32_t count) {
        for (int32_t k = 0; k < count; ++k) {
            i[k] = static_cast<int32_t>(3000 * std::cos(0.3 * k));
            q[k] = static_cast<int32_t>(3000 * std::sin(0.3 * k + 0.002 * k * k));
        }
    };
    MeasureOnce();
    m_modals->Then(Accept);
    m_modals->Then(Accept);
    Choose("Command", "Show I/Q FM Demod");
    const QImage before = ViewPicture();
    QImage atThePrompt;
    m_modals->Then(Accept);
    m_modals->Then(Accept);
    m_modals->Then([&](QWidget* window) {
        atThePrompt = ViewPicture();
        Accept(window);
    });
    Choose("Command", "Tracking Generator Sweep");
    ASSERT_EQ(fake::callsNamed("XEMBA_ProcTGSweep").size(), 2u);
    EXPECT_EQ(atThePrompt, before);
    EXPECT_NE(ViewPicture(), before);
}

// A capture cancelled in its dialog leaves the sweep on screen as it was, labelled in dBm.
TEST_F(InstrumentWaitTest, AnIQCommandCancelledInItsDialogLeavesThePictureOfTheSweep) {
    MeasureOnce();
    const QImage before = ViewPicture();
    for (const char* iq : {"Show I/Q AM Demod", "Show I/Q FM Demod", "Show Raw I / Q"}) {
        m_modals->Then([](QWidget* window) {
            if (auto* dialog = qobject_cast<QDialog*>(window)) dialog->reject();
        });
        Choose("Command", iq);
        ASSERT_TRUE(m_modals->Finished()) << iq;
        QCoreApplication::processEvents();
        EXPECT_EQ(Doc()->m_nTraceKind, TRACE_SPECTRUM) << iq;
        EXPECT_EQ(ViewPicture(), before) << iq;
    }
    EXPECT_TRUE(fake::callsNamed("XEMBA_GetIQDataPacket").empty());
}

}  // namespace
