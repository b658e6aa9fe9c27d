// The one application object, and the entry that runs it.
#include <cstdio>

#include "HostedCalls.h"
#include "InformationOptions.h"
#include "InstrumentHost.h"
#include "SweepDemoApp.h"
#include "WinMain.h"

CSweepDemoApp theApp;

int main(int argc, char** argv) {
    EndHungCallsOnTheHost();
    if (const auto status = AnswerInformationOptions(argc, argv, stdout)) return *status;
    // The host starts while Qt and the window do; the check at start is its first question.
    InstrumentHost::Get().StartEarly();
    return AfxWinMain(argc, argv);
}
