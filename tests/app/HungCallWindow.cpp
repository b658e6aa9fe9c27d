// The window on a library whose Initialize never returns, for the tests that end such a program
// from outside. Started as `hung_call_window MODE DOCUMENT`, it opens the document (so that the
// recent-file list has an entry), chooses Initialize and prints "waiting" once the call has
// begun. MODE "signal" then waits for a signal; MODE "quit" asks to close twice past 5 s, by a
// clock of its own, and answers Yes. Either way the program should end with status 1. MODE
// "late-yes" asks as "quit" does, but lets the call return while the question is open and only
// then answers Yes: the program should close by its normal path, with status 0.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <exception>
#include <future>
#include <string>

#include "FakeXemba.h"
#include "FrameWnd.h"
#include "InstrumentThread.h"
#include "InstrumentWait.h"
#include "ModalScript.h"
#include "SweepDemoApp.h"
#include "resource.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    if (argc != 3) {
        std::fputs("usage: hung_call_window signal|quit|late-yes DOCUMENT\n", stderr);
        return 2;
    }
    const std::string mode = argv[1];
    qint64 clockMs = 0;
    InstrumentWait::SetClock([&clockMs] { return clockMs; });
    // Never let go but in "late-yes": the program has to end without it.
    fake::HeldCall held("XEMBA_Initialize");

    CSweepDemoApp app;
    app.m_arguments = {argv[2]};
    if (!app.InitInstance()) return app.ExitInstance();
    CFrameWnd* frame = app.m_pMainWnd;

    ModalScript modals;
    modals.Then([&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr) return;
        if (mode == "late-yes") {
            held.Release();
            // Once this runs on the instrument thread, the held call has returned and said so.
            std::promise<void> returned;
            InstrumentThread::Get().Post([] {},
                                         [&returned](std::exception_ptr) { returned.set_value(); });
            returned.get_future().wait();
        }
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!held.Entered()) return;
        poll.stop();
        std::puts("waiting");
        std::fflush(stdout);
        if (mode == "signal") return;
        frame->close();
        clockMs = 5000;
        frame->close();
    });
    poll.start(2);
    frame->PostCommand(ID_COMMAND_INITIALIZE);
    app.Run();
    return app.ExitInstance();
}
