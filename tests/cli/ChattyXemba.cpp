// The recording library as the runner loads it, libxemba.so.1, chattering on standard output at
// every call. Its script is set as the library loads, after the fake's own objects (which come
// first on its link line) have been made. The environment tunes it:
//   CHATTY_XEMBA_POINTS=n          the sweeps' count
//   CHATTY_XEMBA_VARYING=1         each sweep's levels differ (chatty::VaryingLevel)
//   CHATTY_XEMBA_SIGNAL_AT_SWEEP=k SIGINT reaches the program during the k-th sweep's acquisition
//   CHATTY_XEMBA_REFUSE_AT_SWEEP=k the k-th sweep's acquisition returns -4
//   CHATTY_XEMBA_CRASH_AT_SWEEP=k  the k-th sweep's acquisition crashes the process (SIGSEGV)
//   CHATTY_XEMBA_GROW_AT_SWEEP=k   from the k-th sweep on, the sweeps hold one point more
//   CHATTY_XEMBA_TG_LEVEL_CODE=c   every tracking-generator level after Initialize's probe returns
//   c CHATTY_XEMBA_SWEEP_LOG=FILE    each sweep's acquisition appends "sweep k" to FILE as it
//                                  begins, unbuffered, so that a process killed meanwhile has
//                                  recorded it
// Each call's name follows the chatter, on a line of its own.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ChattyLevels.h"
#include "FakeXemba.h"

namespace {

int sweeps = 0;
int generatorCalls = 0;

int Number(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : otherwise;
}

const bool kChatty = [] {
    fake::Script& script = fake::script();
    const int signalAt = Number("CHATTY_XEMBA_SIGNAL_AT_SWEEP", 0);
    const int refuseAt = Number("CHATTY_XEMBA_REFUSE_AT_SWEEP", 0);
    const int crashAt = Number("CHATTY_XEMBA_CRASH_AT_SWEEP", 0);
    const int growAt = Number("CHATTY_XEMBA_GROW_AT_SWEEP", 0);
    const int levelCode = Number("CHATTY_XEMBA_TG_LEVEL_CODE", 0);
    const char* sweepLog = std::getenv("CHATTY_XEMBA_SWEEP_LOG");
    const int sweepLogFd =
        sweepLog != nullptr ? open(sweepLog, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    script.duringCall = [=](const std::string& name) {
        std::printf("xemba: chatter on standard output\nxemba: %s\n", name.c_str());
        if (name == "XEMBA_SetTGFreqAtten" && ++generatorCalls > 1) {
            fake::script().tgProbeCode = levelCode;
        }
        if (name == "XEMBA_GetSlowSweepCount" && growAt > 0 && sweeps + 1 >= growAt) {
            fake::script().slowCount = Number("CHATTY_XEMBA_POINTS", 10) + 1;
        }
        if (name != "XEMBA_GetSlowSweep" && name != "XEMBA_GetFastSweep") return;
        ++sweeps;
        if (sweepLogFd >= 0) {
            const std::string line = "sweep " + std::to_string(sweeps) + "\n";
            (void)!write(sweepLogFd, line.data(), line.size());
        }
        if (sweeps == crashAt) {
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
        }
        // The library runs in the program's instrument host: the signal goes to the program.
        if (sweeps == signalAt) kill(getppid(), SIGINT);
        fake::script().sweepCode = sweeps == refuseAt ? -4 : 0;
    };
    script.slowCount = script.fastCount = Number("CHATTY_XEMBA_POINTS", script.slowCount);
    if (Number("CHATTY_XEMBA_VARYING", 0) != 0) {
        script.sweepValue = [](int32_t i) { return chatty::VaryingLevel(sweeps, i); };
    }
    script.fillIQ = [](int32_t* i, int32_t* q, int32_t count) {
        for (int32_t n = 0; n < count; ++n) {
            i[n] = chatty::ISample(n);
            q[n] = chatty::QSample(n);
        }
    };
    script.actualCenterHz = chatty::kActualCenterHz;
    return true;
}();

}  // namespace
