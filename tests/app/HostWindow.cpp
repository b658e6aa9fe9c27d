// The window on its instrument host, for the tests that run hostile libraries through it. Started
// as `host_window COMMAND DOCUMENT` (COMMAND fast, slow, tg or iq), it opens the document,
// confirms every dialog and closes every message box, and runs Initialize, Configure, the
// command and Close, as far as each is enabled. It prints "box: TEXT" for each message box, then
// "after: initialized=0|1 RESULT" (whether the analyzer was open before Close, and the result
// line after it), and, unless a signal asked it to close, measures again from a new Initialize
// and prints "again: ..." the same way before it closes. A window that survives its library ends
// with status 0. With `stop`, once the command's call waits, it asks twice to close, 5 s apart by
// a clock of its own, and answers the question with "Stop waiting".
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <map>
#include <string>

#include "ClosingSignals.h"
#include "FrameWnd.h"
#include "HostedCalls.h"
#include "InstrumentWait.h"
#include "SweepDemoApp.h"
#include "SweepDemoDoc.h"
#include "resource.h"

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Confirms the modal window on top: OK for a dialog; for a message box, "Stop waiting" where it
// offers that, else its first button.
void AnswerModal() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        Say("box: " + box->text().toStdString());
        QAbstractButton* answer = box->buttons().front();
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == QStringLiteral("Stop waiting")) answer = button;
        }
        answer->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->accept();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    EndHungCallsOnTheHost();
    QApplication qtApplication(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const std::map<std::string, unsigned> commands = {{"fast", ID_COMMAND_FASTSWEEP},
                                                      {"slow", ID_COMMAND_SLOWSWEEP},
                                                      {"tg", ID_COMMAND_TGSWEEP},
                                                      {"iq", ID_COMMAND_SHOWRAWIQ}};
    if (argc < 3 || argc > 4 || !commands.contains(argv[1])) {
        std::fputs("usage: host_window fast|slow|tg|iq DOCUMENT [stop]\n", stderr);
        return 2;
    }
    const bool stop = argc == 4 && std::string(argv[3]) == "stop";
    qint64 clockMs = 0;
    InstrumentWait::SetClock([&clockMs] { return clockMs; });
    const unsigned command = commands.at(argv[1]);

    // From the start: a library refused at start is reported in a box.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, AnswerModal);
    answering.start(5);

    CSweepDemoApp app;
    app.m_arguments = {argv[2]};
    if (!app.InitInstance()) return app.ExitInstance();
    CFrameWnd* frame = app.m_pMainWnd;
    auto* doc = dynamic_cast<CSweepDemoDoc*>(frame->GetActiveDocument());
    // The analyzer's state as the command left it, then the result line after Close.
    const auto measure = [&] {
        bool initialized = false;
        for (const unsigned step : {unsigned{ID_COMMAND_INITIALIZE}, unsigned{ID_COMMAND_CONFIGURE},
                                    command, unsigned{ID_COMMAND_CLOSE}}) {
            if (step == ID_COMMAND_CLOSE) initialized = doc->m_bInitialized;
            if (!frame->ExecuteCommand(step)) break;
        }
        return "initialized=" + std::to_string(initialized ? 1 : 0) + " " + doc->m_strResult;
    };
    // Once the command's library call waits, the user asks twice to close, 5 s apart.
    QTimer asking;
    QObject::connect(&asking, &QTimer::timeout, [&] {
        const auto* pane = frame->statusBar()->findChild<QLabel*>(QStringLiteral("pane0"));
        if (pane == nullptr || !pane->text().startsWith(QStringLiteral("Taking the"))) return;
        asking.stop();
        frame->close();
        clockMs = 5000;
        frame->close();
    });
    if (stop) asking.start(5);
    QTimer::singleShot(0, [&] {
        Say("after: " + measure());
        if (ClosingSignals::Received()) return;
        Say("again: " + measure());
        frame->close();
    });
    app.Run();
    return app.ExitInstance();
}
