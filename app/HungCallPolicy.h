// What the window does while the analyzer is awaited. The pane says what is awaited and for how
// long, or, once the user has asked to close, that the window closes when the analyzer answers.
// Asked again once the call has run 5 s, the window offers to quit without waiting: the analyzer's
// library may never answer. Where the program can end the call itself, it also offers to stop
// waiting: the call then fails, and the window stays. After SIGTERM or SIGINT nothing is asked:
// the program ends by itself, and nobody may be there to answer.
#ifndef SWEEPDEMO_APP_HUNGCALLPOLICY_H
#define SWEEPDEMO_APP_HUNGCALLPOLICY_H

#include <functional>

#include "InstrumentWaitPolicy.h"

class HungCallPolicy : public InstrumentWaitPolicy {
public:
    // How the program ends the call under way when the user stops waiting (it must make the call
    // fail soon); null offers no such choice.
    static void SetStopWaiting(std::function<void()> stop);

    QString PaneText(const QString& waitingFor, int closeRequests, qint64 elapsedMs) const override;
    bool AsksOnClose(int closeRequests, qint64 elapsedMs) const override;
    bool AskAboutTheCall(CFrameWnd* frame, qint64 elapsedMs,
                         const std::function<bool()>& returned) override;
    QString QuitNotice() const override;
};

#endif
