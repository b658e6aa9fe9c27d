#include "TerminationSignals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t firstSignal = 0;

void Record(int signal) {
    if (firstSignal != 0) _exit(128 + signal);
    firstSignal = signal;
}

}  // namespace

void InstallTerminationHandlers() {
    struct sigaction action {};
    action.sa_handler = Record;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TerminationSignal() {
    return firstSignal;
}
