// The one application object, and the entry that runs it.
#include <cstdio>

#include "HostedCalls.h"
#include "InformationOptions.h"
#include "SweepDemoApp.h"
#include "WinMain.h"

CSweepDemoApp theApp;

int main(int argc, char** argv) {
    EndHungCallsOnTheHost();
    if (const auto status = AnswerInformationOptions(argc, argv, stdout)) return *status;
    return AfxWinMain(argc, argv);
}
