// The one application object, and the entry that runs it.
#include <cstdio>

#include "HungCallCutoff.h"
#include "InformationOptions.h"
#include "SweepDemoApp.h"
#include "WinMain.h"

CSweepDemoApp theApp;

int main(int argc, char** argv) {
    EndHungCallsOnClosingSignals();
    if (const auto status = AnswerInformationOptions(argc, argv, stdout)) return *status;
    return AfxWinMain(argc, argv);
}
