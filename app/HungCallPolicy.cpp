/*
 * Words the wait for the analyzer and decides what a repeated close request leads to. The caller
 * counts the close requests and times the call; AsksOnClose judges from those two numbers whether
 * the question is due, and AskAboutTheCall puts it. The question has two choices or three,
 * depending on whether a way to stop waiting has been set, so SetStopWaiting has to run before the
 * question comes up.
 */
#include "HungCallPolicy.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

#include "ClosingSignals.h"
#include "FrameWnd.h"
#include "QtResources.h"
#include "QuitWithoutWaiting.h"
#include "UserInterface.h"

namespace {

constexpr qint64 kMsPerSecond = 1000;
// A close request asked again sooner is only acknowledged: a slow call is no hung one yet.
constexpr qint64 kOfferToQuitAfterMs = 5000;

// One for the whole process, not one per policy object. While it is empty, AskAboutTheCall asks
// the plain yes or no question.
std::function<void()> stopWaiting;

}  // namespace

void HungCallPolicy::SetStopWaiting(std::function<void()> stop) {
    stopWaiting = std::move(stop);
}

QString HungCallPolicy::PaneText(const QString& waitingFor, int closeRequests,
                                 qint64 elapsedMs) const {
    // The seconds are rounded down: 7900 ms shows as 7 s. One close request is enough to change
    // the words.
    return QStringLiteral("%1\u2026 %2 s")
        .arg(closeRequests > 0 ? QStringLiteral("Closing when the analyzer answers") : waitingFor)
        .arg(elapsedMs / kMsPerSecond);
}

bool HungCallPolicy::AsksOnClose(int closeRequests, qint64 elapsedMs) const {
    // The first request never leads to the question, however long the call has run. A second one
    // at 4999 ms does not either; at 5000 ms it does.
    return closeRequests > 1 && elapsedMs >= kOfferToQuitAfterMs && !ClosingSignals::Received();
}

bool HungCallPolicy::AskAboutTheCall(CFrameWnd* frame, qint64 elapsedMs,
                                     const std::function<bool()>& returned) {
    const qint64 seconds = elapsedMs / kMsPerSecond;
    if (!stopWaiting) {
        const QString text = QStringLiteral(
                                 "The analyzer has not answered for %1 s. Quit without waiting? "
                                 "The measurement in progress is lost.")
                                 .arg(seconds);
        const int answer = UserInterface::Current().MessageBox(
            text.toStdString(), ApplicationTitle().toStdString(), MB_YESNO);
        // Once the call has returned, the normal close loses nothing.
        if (answer == IDYES && !returned()) QuitWithoutWaiting();
        return false;
    }
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    QStringLiteral("The analyzer has not answered for %1 s. Quit without waiting, "
                                   "or stop waiting and go on without the analyzer? Either way "
                                   "the measurement in progress is lost.")
                        .arg(seconds),
                    QMessageBox::NoButton, frame);
    const QAbstractButton* quit =
        box.addButton(QStringLiteral("Quit without waiting"), QMessageBox::DestructiveRole);
    const QAbstractButton* stop =
        box.addButton(QStringLiteral("Stop waiting"), QMessageBox::AcceptRole);
    // Escape counts as the choice that changes nothing.
    box.setEscapeButton(box.addButton(QStringLiteral("Keep waiting"), QMessageBox::RejectRole));
    box.exec();
    // The box runs an event loop of its own, so the call may return while it is open. The answer
    // is then void, whichever button was pressed.
    if (returned()) return false;
    if (box.clickedButton() == quit) QuitWithoutWaiting();
    if (box.clickedButton() != stop) return false;
    // The window stays: the close that led here is dropped with the call.
    if (frame != nullptr) frame->CancelPendingClose();
    stopWaiting();
    // True only here, where the call was told to end; each other way back leaves it running or
    // finds it returned.
    return true;
}

QString HungCallPolicy::QuitNotice() const {
    return QStringLiteral(
        "Quit without waiting for the analyzer: the measurement in progress is lost.");
}
