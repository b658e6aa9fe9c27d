#include "InstrumentWait.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

#include "FrameWnd.h"
#include "InstrumentThread.h"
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
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    QApplication::restoreOverrideCursor();
    SetStatusText(m_window.data(), ResourceString(AFX_IDS_IDLEMESSAGE));
}

void InstrumentWait::Run(const std::function<void()>& call) {
    QEventLoop loop;
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;
    std::exception_ptr error;
    InstrumentThread::Get().Post(call, [&](std::exception_ptr thrown) {
        // Posted to the loop's own thread: it ends the loop even if it has not begun yet.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        const std::lock_guard lock(mutex);
        error = std::move(thrown);
        done = true;
        returned.notify_one();
    });
    loop.exec();
    // The loop also ends when the application is told to quit; the call still has the buffers
    // and this frame until it returns.
    std::unique_lock lock(mutex);
    returned.wait(lock, [&] { return done; });
    if (error) std::rethrow_exception(error);
}

bool InstrumentWait::eventFilter(QObject* watched, QEvent* event) {
    if (IsUserInput(event->type())) return true;
    return QObject::eventFilter(watched, event);
}

void InstrumentWait::ShowElapsed() {
    const qint64 seconds = m_elapsed.elapsed() / kMsPerSecond;
    if (seconds == m_shownSeconds) return;
    m_shownSeconds = seconds;
    SetStatusText(m_window.data(), QStringLiteral("%1\u2026 %2 s").arg(m_waitingFor).arg(seconds));
}
