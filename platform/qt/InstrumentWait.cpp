#include "InstrumentWait.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <atomic>
#include <exception>
#include <utility>

#include "FrameWnd.h"
#include "InstrumentThread.h"
#include "LockIndicators.h"
#include "QtResources.h"
#include "ViewWidget.h"
#include "resource.h"

namespace {

// The pane counts whole seconds; it looks several times a second so that each new second shows
// when it begins, not up to a tick later.
constexpr int kMsPerSecond = 1000;
constexpr int kTickMs = 200;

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

}  // namespace

InstrumentWait::InstrumentWait(QWidget* window, QString waitingFor)
    : m_window(window), m_waitingFor(std::move(waitingFor)) {
    if (ViewWidget* view = ViewOf(window)) view->Freeze();
    qApp->installEventFilter(this);
    m_elapsed.start();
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
    std::atomic<bool> done = false;
    std::exception_ptr error;
    InstrumentThread::Get().Post(call, [&done, &error](std::exception_ptr thrown) {
        error = std::move(thrown);
        done.store(true, std::memory_order_release);
        // Wakes the loop below; from here on this frame may be gone, so nothing of it is used.
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection);
    });
    // Not a QEventLoop: one would end at once once the application has been told to quit, and the
    // call holds the command's buffers until it returns.
    while (!done.load(std::memory_order_acquire)) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (error) std::rethrow_exception(error);
}

bool InstrumentWait::eventFilter(QObject* watched, QEvent* event) {
    // A lock key's release runs no command; the lock indicators read the keyboard on it.
    const bool lockKeyReleased = event->type() == QEvent::KeyRelease &&
                                 LockIndicators::IsLockKey(static_cast<QKeyEvent*>(event)->key());
    if (IsUserInput(event->type()) && !lockKeyReleased) return true;
    return QObject::eventFilter(watched, event);
}

void InstrumentWait::ShowElapsed() {
    const qint64 seconds = m_elapsed.elapsed() / kMsPerSecond;
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    SetStatusText(m_window.data(), QStringLiteral("%1\u2026 %2 s").arg(m_waitingFor).arg(seconds));
}
