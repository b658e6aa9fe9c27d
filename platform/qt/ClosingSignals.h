// SIGTERM and SIGINT while the window runs. Each closes the main window by its normal path (a
// command under way ends first); if the program has not ended 2 s after the first signal, it
// quits without waiting, as from a call that never returns. The handler only writes to a pipe
// that the event loop reads, so a file write under way (on this thread, outside any event loop)
// always ends whole. A signal the program was started to ignore stays ignored. One watch at a
// time; destroying it restores the signals' earlier handling.
#ifndef SWEEPDEMO_PLATFORM_QT_CLOSINGSIGNALS_H
#define SWEEPDEMO_PLATFORM_QT_CLOSINGSIGNALS_H

#include <signal.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ClosingSignals : public QObject {
public:
    explicit ClosingSignals(std::function<void()> closeWindow);
    ~ClosingSignals() override;
    ClosingSignals(const ClosingSignals&) = delete;
    ClosingSignals& operator=(const ClosingSignals&) = delete;

    // Whether one of the signals has come since the current watch began.
    static bool Received();
    // How long ago the first of them came; nothing before one has. Safe from any thread.
    static std::optional<std::chrono::milliseconds> SinceFirstSignal();

private:
    void OnSignal();

    std::function<void()> m_closeWindow;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_previousTerm = {};
    struct sigaction m_previousInt = {};
    QTimer m_deadline;
    bool m_received = false;
};

#endif
