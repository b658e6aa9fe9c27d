// The one application object, and the entry that runs it.
#include <chrono>
#include <cstdio>

#include "ClosingSignals.h"
#include "InformationOptions.h"
#include "InstrumentHost.h"
#include "SweepDemoApp.h"
#include "WinMain.h"

CSweepDemoApp theApp;

namespace {

// After SIGTERM or SIGINT a call under way has this long to return before its host is ended, so
// the window closes by its own path well within the 2 s the signals give it.
constexpr std::chrono::milliseconds kCallGraceAfterSignal{1000};

}  // namespace

int main(int argc, char** argv) {
    InstrumentHost::Get().SetCallCutoff([] {
        const auto since = ClosingSignals::SinceFirstSignal();
        return since && *since >= kCallGraceAfterSignal;
    });
    if (const auto status = AnswerInformationOptions(argc, argv, stdout)) return *status;
    return AfxWinMain(argc, argv);
}
