// What the window does while the user waits for an instrument call, as the application decides
// it: what the message pane says, which close request asks about the call, the question and what
// its answers do, and the notice of quitting without waiting. InstrumentWait keeps the window
// painting and the user's input away, and asks the installed policy the rest. Without one, the pane
// says what is awaited and for how long, and a close request only waits for the call.
#ifndef SWEEPDEMO_PLATFORM_QT_INSTRUMENTWAITPOLICY_H
#define SWEEPDEMO_PLATFORM_QT_INSTRUMENTWAITPOLICY_H

#include <QString>
#include <QtGlobal>
#include <functional>

class CFrameWnd;

class InstrumentWaitPolicy {
public:
    virtual ~InstrumentWaitPolicy() = default;

    // The message pane's text `elapsedMs` into the call, after this many close requests.
    virtual QString PaneText(const QString& waitingFor, int closeRequests, qint64 elapsedMs) const;
    // Whether the close request just counted (the `closeRequests`th during the call) asks about
    // the call.
    virtual bool AsksOnClose(int closeRequests, qint64 elapsedMs) const;
    // Asks about the call still under way, over the frame (may be null), and acts on the answer
    // once the user has given it; `returned` says whether the call has returned meanwhile, and then
    // nothing is done. True when the window stays after all: the close requests held are dropped.
    // A dialog this shows takes the input that the wait keeps from the rest of the window, and
    // the wait closes it (rejects it) once the call returns.
    virtual bool AskAboutTheCall(CFrameWnd* frame, qint64 elapsedMs,
                                 const std::function<bool()>& returned);
    // The line on standard error as the program quits without waiting for a call.
    virtual QString QuitNotice() const;

    // The policy installed, or the plain one.
    static InstrumentWaitPolicy& Current();
    // Makes `policy` current (null restores the plain one) and returns the previous one.
    static InstrumentWaitPolicy* Install(InstrumentWaitPolicy* policy);
};

#endif
