// An exception out of a command started from the real menu never reaches Qt's event loop: the
// user sees a failure report, the window stays up, and the next command works.
#include <QPushButton>
#include <QTest>
#include <new>
#include <stdexcept>

#include "AppFixture.h"
#include "FakeXemba.h"
#include "FrameWnd.h"
#include "NamedRow.h"
#include "SweepDemoDoc.h"
#include "TemplateDialog.h"
#include "resource.h"

namespace {

using rows::PrintTo;

// Makes the fake library throw in the middle of a command chosen from the real menu and checks
// what the user sees. A table row names the menu item, the windows that come before the library
// call and the text of the failure report. These windows are modal and hold up Choose, so their
// handlers are queued before the command is chosen, in the order the windows appear. Afterwards
// the script is cleared and a plain fast sweep has to work on the same window.
enum class Thrown { RuntimeError, BadAlloc, NotAnException };

// Each case throws, and the last throw keeps the promise not to return for a value outside the
// enum. That promise lets the sweepValue lambda, which is declared to return a double, end without
// a return statement.
[[noreturn]] void Throw(Thrown what) {
    switch (what) {
        case Thrown::RuntimeError:
            throw std::runtime_error("The instrument stopped answering.");
        case Thrown::BadAlloc:
            throw std::bad_alloc();
        case Thrown::NotAnException:
            // An int does not derive from std::exception, so only a catch-all handler can stop it.
            throw 42;
    }
    throw 0;
}

struct ThrowCase {
    const char* name;
    const char* item;  // in the Command menu
    bool opensDialog;  // the command's dialog comes first and is confirmed
    int boxesFirst;    // message boxes the command shows before the library call
    Thrown thrown;
    const char* report;  // what the failure report says
};

// A runtime_error is reported in its own words, the other two with a fixed sentence. The
// tracking-generator row opens no dialog but has two message boxes to accept before the library
// call that throws.
const ThrowCase kThrowCases[] = {
    {"runtime_error_in_raw_iq", "Show Raw I / Q", true, 0, Thrown::RuntimeError,
     "The instrument stopped answering."},
    {"bad_alloc_in_fm_demod", "Show I/Q FM Demod", true, 0, Thrown::BadAlloc, "Out of memory."},
    {"non_exception_in_am_demod", "Show I/Q AM Demod", true, 0, Thrown::NotAnException,
     "An unexpected error ended the operation."},
    {"runtime_error_in_fast_sweep", "Fast Sweep", true, 0, Thrown::RuntimeError,
     "The instrument stopped answering."},
    {"non_exception_in_slow_sweep", "Slow Sweep", true, 0, Thrown::NotAnException,
     "An unexpected error ended the operation."},
    {"runtime_error_in_tg_sweep", "Tracking Generator Sweep", false, 2, Thrown::RuntimeError,
     "The instrument stopped answering."},
};

class ShellExceptions : public AppFixture, public ::testing::WithParamInterface<ThrowCase> {
protected:
    // Only queues the click on OK, so it has to be called before the command that opens the
    // dialog. If another kind of window comes up, the assertion fails and names its title.
    void ConfirmNextDialog() {
        m_modals->Then([](QWidget* window) {
            auto* dialog = dynamic_cast<TemplateDialog*>(window);
            ASSERT_NE(dialog, nullptr) << window->windowTitle().toStdString();
            QTest::mouseClick(dialog->Control(IDOK), Qt::LeftButton);
        });
    }
    void AcceptNextBox() {
        m_modals->Then([](QWidget* window) { AcceptMessageBox(window); });
    }
};

TEST_P(ShellExceptions, AreReportedAndTheProgramGoesOn) {
    const ThrowCase& c = GetParam();
    fake::Reset();
    StartApp();
    // Initialize and Configure run before the throwing script is set, since the sweeps need a
    // configured document.
    Choose("Command", "Initialize (10 seconds)");
    ConfirmNextDialog();
    Choose("Command", "Configure");
    ASSERT_TRUE(Doc()->m_bConfigured);

    const Thrown thrown = c.thrown;
    // All three hooks throw, so a row need not say which of them its command reaches.
    fake::script().fillIQ = [thrown](int32_t*, int32_t*, int32_t) { Throw(thrown); };
    fake::script().fillTG = [thrown](double*, int32_t, int) { Throw(thrown); };
    fake::script().sweepValue = [thrown](int32_t) -> double { Throw(thrown); };
    if (c.opensDialog) ConfirmNextDialog();
    for (int k = 0; k < c.boxesFirst; ++k) AcceptNextBox();
    QString report;
    // Queued last, because the report follows the command's own windows. The handler runs inside
    // Choose, while report is still in scope.
    m_modals->Then([&report](QWidget* window) { report = AcceptMessageBox(window); });
    Choose("Command", c.item);
    EXPECT_EQ(report.toStdString(), c.report);
    // A handler left over would mean that a window the row expects never came up.
    EXPECT_TRUE(m_modals->Finished());
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_FALSE(Doc()->m_bTraceValid);

    // The next command runs normally on the same window.
    fake::script() = fake::Script{};
    // The dialog must open and close normally again, which shows that the exception left no modal
    // state behind.
    ConfirmNextDialog();
    Choose("Command", "Fast Sweep");
    EXPECT_TRUE(Doc()->m_bTraceValid);
    EXPECT_EQ(Doc()->m_nTracePoints, 10);
}

INSTANTIATE_TEST_SUITE_P(Commands, ShellExceptions, ::testing::ValuesIn(kThrowCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
