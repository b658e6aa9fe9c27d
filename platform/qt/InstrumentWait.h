// Holds the window while one instrument call runs on the instrument thread. The call is made
// there and this thread processes events until it returns, so the window keeps repainting (its
// views from the picture they showed when the wait began) and answers the window manager; the
// busy cursor shows, the status pane says what is awaited and for how long, and every key,
// click and wheel turn meanwhile is swallowed rather than acted on later.
//
// A close request to the window is held until the command ends, and the pane says so. Asked again
// once the call has run 5 s, the wait offers to quit without waiting: the analyzer's library may
// never answer. Where the program can end the call itself, it also offers to stop waiting: the
// call then fails, and the window stays. A call that returns meanwhile takes the question away.
#ifndef SWEEPDEMO_PLATFORM_QT_INSTRUMENTWAIT_H
#define SWEEPDEMO_PLATFORM_QT_INSTRUMENTWAIT_H

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <atomic>
#include <functional>

#include "UserInterface.h"

class QWidget;

class InstrumentWait : public QObject {
public:
    // What waits count their seconds by: milliseconds from any fixed point.
    using Clock = std::function<qint64()>;
    // The clock of the waits that begin from now on; null restores the steady clock.
    static void SetClock(Clock clock);
    // How the program ends the call under way when the user stops waiting (it must make the call
    // fail soon); null offers no such choice.
    static void SetStopWaiting(std::function<void()> stop);

    // `window` (may be null) is the main window whose views and status pane show the wait.
    InstrumentWait(QWidget* window, QString waitingFor);
    ~InstrumentWait() override;
    InstrumentWait(const InstrumentWait&) = delete;
    InstrumentWait& operator=(const InstrumentWait&) = delete;

    // Returns when the call has returned; rethrows what it threw. Ends the program instead when
    // the user chooses to quit without waiting.
    void Run(const std::function<void()>& call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 ElapsedMs() const;
    void ShowElapsed();
    void OnCloseRequest();
    void AskToQuitWithoutWaiting();
    bool IsPartOfQuestion(QObject* watched) const;

    const CWaitCursor m_waitCursor;
    QPointer<QWidget> m_window;
    QString m_waitingFor;
    Clock m_clock;
    qint64 m_startMs;
    QString m_shownText;
    QTimer m_ticker;
    std::atomic<bool> m_returned = false;
    int m_closeRequests = 0;
    bool m_questionWanted = false;
    bool m_asking = false;
    QPointer<QDialog> m_question;
};

#endif
