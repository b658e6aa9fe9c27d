#include "ClosingSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

#include "QuitWithoutWaiting.h"

namespace {

// How long the normal path has to end the program after a signal.
constexpr int kNormalPathMs = 2000;

ClosingSignals* watching = nullptr;
// When the first signal of the watch came, on the steady clock; 0 before one has.
std::atomic<std::chrono::steady_clock::rep> firstSignalAt{0};
// The pipe's writing end, for the handler; -1 when no watch runs.
volatile sig_atomic_t signalPipe = -1;

void WriteToPipe(int) {
    const int savedErrno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] const ssize_t written = write(signalPipe, &byte, 1);
    errno = savedErrno;
}

}  // namespace

ClosingSignals::ClosingSignals(std::function<void()> closeWindow)
    : m_closeWindow(std::move(closeWindow)) {
    watching = this;
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(kNormalPathMs);
    connect(&m_deadline, &QTimer::timeout, this, [] { QuitWithoutWaiting(); });
    // Without the pipe the signals keep their default: they end the program at once.
    if (pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("SIGTERM and SIGINT will end the program without closing it: %s",
                 qPrintable(qt_error_string(errno)));
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { OnSignal(); });
    signalPipe = m_pipe[1];
    struct sigaction action = {};
    action.sa_handler = WriteToPipe;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on, rather than fail with EINTR.
    action.sa_flags = SA_RESTART;
    // A signal the program was started to ignore (SIGINT of a job started with & from a
    // script) stays ignored, as the shell asked.
    for (const auto& [signal, previous] :
         {std::pair{SIGTERM, &m_previousTerm}, std::pair{SIGINT, &m_previousInt}}) {
        if (sigaction(signal, nullptr, previous) == 0 && previous->sa_handler != SIG_IGN) {
            sigaction(signal, &action, nullptr);
        }
    }
}

ClosingSignals::~ClosingSignals() {
    if (m_notifier) {
        sigaction(SIGTERM, &m_previousTerm, nullptr);
        sigaction(SIGINT, &m_previousInt, nullptr);
        signalPipe = -1;
        m_notifier.reset();
        close(m_pipe[0]);
        close(m_pipe[1]);
    }
    if (watching == this) {
        watching = nullptr;
        firstSignalAt.store(0);
    }
}

bool ClosingSignals::Received() {
    return watching != nullptr && watching->m_received;
}

std::optional<std::chrono::milliseconds> ClosingSignals::SinceFirstSignal() {
    const auto at = firstSignalAt.load();
    if (at == 0) return std::nullopt;
    const auto since = std::chrono::steady_clock::now().time_since_epoch() -
                       std::chrono::steady_clock::duration(at);
    return std::chrono::duration_cast<std::chrono::milliseconds>(since);
}

void ClosingSignals::OnSignal() {
    char bytes[64];
    while (read(m_pipe[0], bytes, sizeof bytes) > 0) {
    }
    if (!m_received)
        firstSignalAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
    m_received = true;
    if (!m_deadline.isActive()) m_deadline.start();
    m_closeWindow();
}
