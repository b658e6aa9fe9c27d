// Holds the window while one instrument call runs on the instrument thread. The call is made
// there and this thread processes events until it returns, so the window keeps repainting (its
// views from the picture they showed when the wait began) and answers the window manager; the
// busy cursor shows, the status pane says what is awaited and for how long, and every key,
// click and wheel turn meanwhile is swallowed rather than acted on later.
//
// A close request to the window is held until the command ends. What the pane says, which close
// request asks about the call and what the answers do are the installed InstrumentWaitPolicy's;
// a call that returns while it asks takes its question away.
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

class CFrameWnd;

class InstrumentWait : public QObject {
public:
    // What waits count their seconds by: milliseconds from any fixed point.
    using Clock = std::function<qint64()>;
    // The clock of the waits that begin from now on; null restores the steady clock.
    static void SetClock(Clock clock);

    // `frame` (may be null) is the main window whose view and status pane show the wait.
    InstrumentWait(CFrameWnd* frame, QString waitingFor);
    ~InstrumentWait() override;
    InstrumentWait(const InstrumentWait&) = delete;
    InstrumentWait& operator=(const InstrumentWait&) = delete;

    // Returns when the call has returned; rethrows what it threw. The policy's question may end
    // the program instead.
    void Run(const std::function<void()>& call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 ElapsedMs() const;
    void ShowElapsed();
    void OnCloseRequest();
    void AskAboutTheCall();
    bool IsPartOfQuestion(QObject* watched) const;

    const CWaitCursor m_waitCursor;
    QPointer<CFrameWnd> m_frame;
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
