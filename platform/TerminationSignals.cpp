#include "TerminationSignals.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

namespace {

// The handler reads only these: lock-free atomics and a buffer that is complete whenever
// heldFolder names a folder.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> firstSignal{0};
std::atomic<int> heldFolder{-1};
char heldName[NAME_MAX + 1];

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OnTerminationSignal(int signal) {
    if (const int folder = heldFolder.load(); folder >= 0) {
        unlinkat(folder, heldName, 0);
        _exit(128 + signal);
    }
    int none = 0;
    if (!firstSignal.compare_exchange_strong(none, signal)) _exit(128 + signal);
}

}  // namespace

void InstallTerminationHandlers() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    // One handler at a time: a second signal waits until the first is recorded. A library call
    // interrupted by the first goes on, as it would have without it.
    sigemptyset(&action.sa_mask);
    for (const int signal : kTerminationSignals) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (const int signal : kTerminationSignals) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
        sigaction(signal, &action, nullptr);
    }
}

int TerminationSignal() {
    return firstSignal.load();
}

int TerminationStatus() {
    const int signal = TerminationSignal();
    return signal != 0 ? 128 + signal : 0;
}

void HoldTemporaryFile(int folder, const std::string& name) {
    heldFolder.store(-1);
    const size_t length = std::min(name.size(), sizeof heldName - 1);
    std::memcpy(heldName, name.data(), length);
    heldName[length] = '\0';
    heldFolder.store(folder);
}

void ReleaseTemporaryFile() {
    heldFolder.store(-1);
}
