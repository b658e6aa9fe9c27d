#include "HostedCalls.h"

#include <chrono>

#include "ClosingSignals.h"
#include "HungCallPolicy.h"
#include "InstrumentHost.h"

namespace {

// After SIGTERM or SIGINT a call under way has this long to return before its host is ended, so
// the window closes by its own path well within the 2 s the signals give it.
constexpr std::chrono::milliseconds kCallGraceAfterSignal{1000};

}  // namespace

void EndHungCallsOnTheHost() {
    InstrumentHost::Get().SetCallCutoff([] {
        const auto since = ClosingSignals::SinceFirstSignal();
        return since && *since >= kCallGraceAfterSignal;
    });
    HungCallPolicy::SetStopWaiting([] { InstrumentHost::Get().StopCall(); });
}
