/*
 * Gives the plain behaviour of a wait and holds the one pointer, shared by the whole program, that
 * can replace it. Current falls back to the plain object while that pointer is null, so callers
 * get a usable reference without a check.
 */
#include "InstrumentWaitPolicy.h"

namespace {

constexpr qint64 kMsPerSecond = 1000;

InstrumentWaitPolicy plainPolicy;
InstrumentWaitPolicy* installed = nullptr;

}  // namespace

QString InstrumentWaitPolicy::PaneText(const QString& waitingFor, int /*closeRequests*/,
                                       qint64 elapsedMs) const {
    // The integer division drops the fraction: 2999 ms shows as 2 s.
    return QStringLiteral("%1\u2026 %2 s").arg(waitingFor).arg(elapsedMs / kMsPerSecond);
}

bool InstrumentWaitPolicy::AsksOnClose(int /*closeRequests*/, qint64 /*elapsedMs*/) const {
    return false;
}

bool InstrumentWaitPolicy::AskAboutTheCall(CFrameWnd* /*frame*/, qint64 /*elapsedMs*/,
                                           const std::function<bool()>& /*returned*/) {
    return false;
}

QString InstrumentWaitPolicy::QuitNotice() const {
    return QStringLiteral("Quit without waiting for the instrument.");
}

InstrumentWaitPolicy& InstrumentWaitPolicy::Current() {
    return installed != nullptr ? *installed : plainPolicy;
}

// Just the pointer is kept, so the policy must outlive its time as the current one. Passing the
// returned pointer back later restores the earlier state, null included.
InstrumentWaitPolicy* InstrumentWaitPolicy::Install(InstrumentWaitPolicy* policy) {
    InstrumentWaitPolicy* previous = installed;
    installed = policy;
    return previous;
}
