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
std::atomic<bool> deferring{false};
std::atomic<int> deferredSignal{0};
std::atomic<int> deferredCount{0};

constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The first signal of the run is recorded, a further one ends the program.
void Take(int signal) {
    int none = 0;
    if (!firstSignal.compare_exchange_strong(none, signal)) _exit(128 + signal);
}

void OnTerminationSignal(int signal) {
    if (deferring.load()) {
        int none = 0;
        deferredSignal.compare_exchange_strong(none, signal);
        deferredCount.fetch_add(1);
        return;
    }
    if (const int folder = heldFolder.load(); folder >= 0) {
        unlinkat(folder, heldName, 0);
        _exit(128 + signal);
    }
    Take(signal);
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

void DeferTermination() {
    deferredSignal.store(0);
    deferredCount.store(0);
    deferring.store(true);
}

void ResumeTermination() {
    deferring.store(false);
    const int signal = deferredSignal.exchange(0);
    const int count = deferredCount.exchange(0);
    for (int taken = 0; taken < count; ++taken) Take(signal);
}
