#include "InstrumentWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <exception>
#include <utility>

#include "ClosingSignals.h"
#include "FrameWnd.h"
#include "InstrumentThread.h"
#include "LockIndicators.h"
#include "QtResources.h"
#include "QuitWithoutWaiting.h"
#include "ViewWidget.h"
#include "resource.h"

namespace {

// The pane counts whole seconds; it looks several times a second so that each new second shows
// when it begins, not up to a tick later.
constexpr int kMsPerSecond = 1000;
constexpr int kTickMs = 200;
// A close request asked again sooner is only acknowledged: a slow call is no hung one yet.
constexpr qint64 kOfferToQuitAfterMs = 5000;

InstrumentWait::Clock waitClock;
std::function<void()> stopWaiting;

qint64 SteadyClockMs() {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::NonClientAreaMouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

void SetStatusText(QWidget* window, const QString& text) {
    if (auto* frame = dynamic_cast<CFrameWnd*>(window)) frame->SetMessageText(text);
}

ViewWidget* ViewOf(QWidget* window) {
    auto* frame = dynamic_cast<CFrameWnd*>(window);
    return frame != nullptr ? dynamic_cast<ViewWidget*>(frame->centralWidget()) : nullptr;
}

bool IsClosePending(QWidget* window) {
    const auto* frame = dynamic_cast<CFrameWnd*>(window);
    return frame != nullptr && frame->IsClosePending();
}

}  // namespace

void InstrumentWait::SetClock(Clock clock) {
    waitClock = std::move(clock);
}

void InstrumentWait::SetStopWaiting(std::function<void()> stop) {
    stopWaiting = std::move(stop);
}

InstrumentWait::InstrumentWait(QWidget* window, QString waitingFor)
    : m_window(window),
      m_waitingFor(std::move(waitingFor)),
      m_clock(waitClock ? waitClock : SteadyClockMs),
      m_startMs(m_clock()),
      // A close asked for before this call, during the same command, is still waiting.
      m_closeRequests(IsClosePending(window) ? 1 : 0) {
    if (ViewWidget* view = ViewOf(window)) view->Freeze();
    qApp->installEventFilter(this);
    ShowElapsed();
    m_ticker.setInterval(kTickMs);
    connect(&m_ticker, &QTimer::timeout, this, [this] { ShowElapsed(); });
    m_ticker.start();
}

InstrumentWait::~InstrumentWait() {
    m_ticker.stop();
    // Input that reached the program while the call ran is still swallowed, not acted on now.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    SetStatusText(m_window.data(), ResourceString(AFX_IDS_IDLEMESSAGE));
}

void InstrumentWait::Run(const std::function<void()>& call) {
    std::exception_ptr error;
    InstrumentThread::Get().Post(call, [this, &error](std::exception_ptr thrown) {
        error = std::move(thrown);
        m_returned.store(true, std::memory_order_release);
        // Wakes the loop below; from here on this wait may be gone, so nothing of it is used.
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);
    });
    // Not a QEventLoop: one would end at once once the application has been told to quit, and the
    // call holds the command's buffers until it returns.
    while (!m_returned.load(std::memory_order_acquire)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (m_questionWanted && !m_returned.load(std::memory_order_acquire)) {
            AskToQuitWithoutWaiting();
        }
    }
    if (error) std::rethrow_exception(error);
}

bool InstrumentWait::eventFilter(QObject* watched, QEvent* event) {
    // The frame holds the close until the command ends; this says so, and counts the requests.
    if (event->type() == QEvent::Close && watched == m_window) OnCloseRequest();
    if (event->type() == QEvent::Show && m_asking && !m_question) {
        if (auto* dialog = qobject_cast<QDialog*>(watched);
            dialog != nullptr && dialog->isWindow()) {
            m_question = dialog;
        }
    }
    if (!IsUserInput(event->type()) || IsPartOfQuestion(watched)) {
        return QObject::eventFilter(watched, event);
    }
    // A lock key's release runs no command; the lock indicators read the keyboard on it.
    return event->type() != QEvent::KeyRelease ||
           !LockIndicators::IsLockKey(static_cast<QKeyEvent*>(event)->key());
}

bool InstrumentWait::IsPartOfQuestion(QObject* watched) const {
    if (!m_question) return false;
    if (auto* widget = qobject_cast<QWidget*>(watched)) return widget->window() == m_question;
    return watched == m_question->windowHandle();
}

qint64 InstrumentWait::ElapsedMs() const {
    return m_clock() - m_startMs;
}

void InstrumentWait::ShowElapsed() {
    // The question has no answer to wait for once the call has returned.
    if (m_question && m_returned.load(std::memory_order_acquire)) m_question->reject();
    const QString text =
        QStringLiteral("%1\u2026 %2 s")
            .arg(m_closeRequests > 0 ? QStringLiteral("Closing when the analyzer answers")
                                     : m_waitingFor)
            .arg(ElapsedMs() / kMsPerSecond);
    if (text == m_shownText) return;
    m_shownText = text;
    SetStatusText(m_window.data(), text);
}

void InstrumentWait::OnCloseRequest() {
    ++m_closeRequests;
    ShowElapsed();
    // After SIGTERM or SIGINT the program ends by itself within seconds, and nobody may be there
    // to answer a question.
    m_questionWanted =
        m_questionWanted || (m_closeRequests > 1 && !m_asking &&
                             ElapsedMs() >= kOfferToQuitAfterMs && !ClosingSignals::Received());
}

void InstrumentWait::AskToQuitWithoutWaiting() {
    m_questionWanted = false;
    m_asking = true;
    const qint64 seconds = ElapsedMs() / kMsPerSecond;
    if (!stopWaiting) {
        const QString text = QStringLiteral(
                                 "The analyzer has not answered for %1 s. Quit without waiting? "
                                 "The measurement in progress is lost.")
                                 .arg(seconds);
        const int answer = UserInterface::Current().MessageBox(
            text.toStdString(), ApplicationTitle().toStdString(), MB_YESNO);
        m_asking = false;
        m_question = nullptr;
        // Once the call has returned, the normal close loses nothing.
        if (answer == IDYES && !m_returned.load(std::memory_order_acquire)) QuitWithoutWaiting();
        return;
    }
    QMessageBox box(QMessageBox::Warning, ApplicationTitle(),
                    QStringLiteral("The analyzer has not answered for %1 s. Quit without waiting, "
                                   "or stop waiting and go on without the analyzer? Either way "
                                   "the measurement in progress is lost.")
                        .arg(seconds),
                    QMessageBox::NoButton, m_window.data());
    const QAbstractButton* quit =
        box.addButton(QStringLiteral("Quit without waiting"), QMessageBox::DestructiveRole);
    const QAbstractButton* stop =
        box.addButton(QStringLiteral("Stop waiting"), QMessageBox::AcceptRole);
    box.setEscapeButton(box.addButton(QStringLiteral("Keep waiting"), QMessageBox::RejectRole));
    box.exec();
    m_asking = false;
    m_question = nullptr;
    if (m_returned.load(std::memory_order_acquire)) return;
    if (box.clickedButton() == quit) QuitWithoutWaiting();
    if (box.clickedButton() == stop) {
        // The window stays: the close that led here is dropped with the call.
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_window.data())) frame->CancelPendingClose();
        m_closeRequests = 0;
        stopWaiting();
    }
}
