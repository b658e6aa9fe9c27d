#include "QuitWithoutWaiting.h"

#include <cstdio>
#include <cstdlib>

#include "WinApp.h"

void QuitWithoutWaiting() {
    if (CWinApp* app = CWinApp::GetApp()) app->SaveStdProfileSettings();
    std::fputs("Quit without waiting for the analyzer: the measurement in progress is lost.\n",
               stderr);
    std::fflush(nullptr);
    // Not exit(): static destructors would join the instrument thread, which may never return,
    // and free what its call still writes into.
    std::_Exit(1);
}
