#include "InstrumentWait.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <exception>
#include <utility>

#include "FrameWnd.h"
#include "InstrumentThread.h"
#include "InstrumentWaitPolicy.h"
#include "LockIndicators.h"
#include "QtResources.h"
#include "resource.h"

namespace {

// The pane looks several times a second, so that a text that counts whole seconds shows each new
// second when it begins, not up to a tick later.
constexpr int kTickMs = 200;

InstrumentWait::Clock waitClock;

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

}  // namespace

void InstrumentWait::SetClock(Clock clock) {
    waitClock = std::move(clock);
}

InstrumentWait::InstrumentWait(CFrameWnd* frame, QString waitingFor)
    : m_frame(frame),
      m_waitingFor(std::move(waitingFor)),
      m_clock(waitClock ? waitClock : SteadyClockMs),
      m_startMs(m_clock()),
      // A close asked for before this call, during the same command, is still waiting.
      m_closeRequests(frame != nullptr && frame->IsClosePending() ? 1 : 0) {
    if (frame != nullptr) frame->FreezeView();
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
    if (m_frame) m_frame->SetMessageText(ResourceString(AFX_IDS_IDLEMESSAGE));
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
            AskAboutTheCall();
        }
    }
    if (error) std::rethrow_exception(error);
}

bool InstrumentWait::eventFilter(QObject* watched, QEvent* event) {
    // The frame holds the close until the command ends; this says so, and counts the requests.
    if (event->type() == QEvent::Close && watched == m_frame) OnCloseRequest();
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
        InstrumentWaitPolicy::Current().PaneText(m_waitingFor, m_closeRequests, ElapsedMs());
    if (text == m_shownText) return;
    m_shownText = text;
    if (m_frame) m_frame->SetMessageText(text);
}

void InstrumentWait::OnCloseRequest() {
    ++m_closeRequests;
    ShowElapsed();
    m_questionWanted =
        m_questionWanted ||
        (!m_asking && InstrumentWaitPolicy::Current().AsksOnClose(m_closeRequests, ElapsedMs()));
}

void InstrumentWait::AskAboutTheCall() {
    m_questionWanted = false;
    m_asking = true;
    const bool stays = InstrumentWaitPolicy::Current().AskAboutTheCall(
        m_frame.data(), ElapsedMs(), [this] { return m_returned.load(std::memory_order_acquire); });
    m_asking = false;
    m_question = nullptr;
    if (stays) m_closeRequests = 0;
}
