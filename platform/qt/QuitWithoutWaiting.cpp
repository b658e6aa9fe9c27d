#include "QuitWithoutWaiting.h"

#include <cstdio>
#include <cstdlib>

#include "InstrumentWaitPolicy.h"
#include "WinApp.h"

void QuitWithoutWaiting() {
    if (CWinApp* app = CWinApp::GetApp()) app->SaveStdProfileSettings();
    const QByteArray notice = InstrumentWaitPolicy::Current().QuitNotice().toLocal8Bit();
    std::fprintf(stderr, "%s\n", notice.constData());
    std::fflush(nullptr);
    // Not exit(): static destructors would join the instrument thread, which may never return,
    // and free what its call still writes into.
    std::_Exit(1);
}
