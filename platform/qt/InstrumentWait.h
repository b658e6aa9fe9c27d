// Holds the window while one instrument call runs on the instrument thread. The call is made
// there and this thread processes events until it returns, so the window keeps repainting (its
// views from the picture they showed when the wait began) and answers the window manager; the
// busy cursor shows, the status pane says what is awaited and for how long, and every key,
// click and wheel turn meanwhile is swallowed rather than acted on later.
#ifndef SWEEPDEMO_PLATFORM_QT_INSTRUMENTWAIT_H
#define SWEEPDEMO_PLATFORM_QT_INSTRUMENTWAIT_H

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

#include "UserInterface.h"

class QWidget;

class InstrumentWait : public QObject {
public:
    // `window` (may be null) is the main window whose views and status pane show the wait.
    InstrumentWait(QWidget* window, QString waitingFor);
    ~InstrumentWait() override;
    InstrumentWait(const InstrumentWait&) = delete;
    InstrumentWait& operator=(const InstrumentWait&) = delete;

    // Returns when the call has returned; rethrows what it threw.
    void Run(const std::function<void()>& call);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowElapsed();

    const CWaitCursor m_waitCursor;
    QPointer<QWidget> m_window;
    QString m_waitingFor;
    QElapsedTimer m_elapsed;
    qint64 m_shownSeconds = -1;
    QTimer m_ticker;
};

#endif
