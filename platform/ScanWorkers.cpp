#include "ScanWorkers.h"

#include <pthread.h>
#include <sched.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace {

// The processors this process may run on (its affinity, which taskset and cgroups narrow), not
// those the machine has. A set too small for the machine's numbering is made larger.
int ProcessorsOfThisProcess() {
    for (int size = CPU_SETSIZE; size <= (1 << 16); size *= 2) {
        cpu_set_t* set = CPU_ALLOC(static_cast<size_t>(size));
        if (set == nullptr) return 1;
        const size_t bytes = CPU_ALLOC_SIZE(static_cast<size_t>(size));
        const bool known = sched_getaffinity(0, bytes, set) == 0;
        const int count = known ? CPU_COUNT_S(bytes, set) : 0;
        CPU_FREE(set);
        if (known) return std::max(count, 1);
        if (errno != EINVAL) return 1;
    }
    return 1;
}

int ThreadsToStart() {
    const char* named = std::getenv("SWEEPDEMO_SCAN_THREADS");
    if (named != nullptr) {
        for (int threads = 1; threads <= ScanWorkers::kMostThreads; ++threads) {
            if (std::string_view(named) == std::to_string(threads)) return threads;
        }
    }
    return std::min(ProcessorsOfThisProcess(), ScanWorkers::kMostThreads);
}

// Every signal blocked on this thread while it lives, so that threads started meanwhile inherit
// the mask: a signal then goes to a thread of the program's own, never to a worker.
class SignalsBlocked {
public:
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &m_before);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }
    SignalsBlocked(const SignalsBlocked&) = delete;
    SignalsBlocked& operator=(const SignalsBlocked&) = delete;

private:
    sigset_t m_before;
};

// A summary takes two rounds, one right after the other: a thread that has ended one waits this
// long for the next before it sleeps, so that the second round does not wait for threads to wake.
constexpr auto kWatchForNextRound = std::chrono::microseconds(50);

void WatchWhile(const std::atomic<uint64_t>& round, uint64_t seen) {
    const auto until = std::chrono::steady_clock::now() + kWatchForNextRound;
    while (round.load(std::memory_order_acquire) == seen) {
        for (int k = 0; k < 64; ++k) {
#if defined(__x86_64__)
            __builtin_ia32_pause();
#endif
        }
        if (std::chrono::steady_clock::now() >= until) return;
    }
}

}  // namespace

ScanWorkers& ScanWorkers::Shared() {
    static ScanWorkers workers(ThreadsToStart());
    return workers;
}

ScanWorkers::ScanWorkers(int threads) : m_asked(std::clamp(threads, 1, kMostThreads)) {}

ScanWorkers::~ScanWorkers() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

int ScanWorkers::Threads() {
    std::lock_guard running(m_running);
    StartThreads();
    return static_cast<int>(m_threads.size()) + 1;
}

void ScanWorkers::StartThreads() {
    if (m_started) return;
    m_started = true;
    const SignalsBlocked blocked;
    m_threads.reserve(static_cast<size_t>(m_asked - 1));
    for (int k = 1; k < m_asked; ++k) {
        try {
            m_threads.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;  // the caller and the threads started so far do the work
        }
    }
}

void ScanWorkers::Run(int parts, const std::function<void(int)>& task) {
    std::lock_guard running(m_running);
    if (parts > 1) StartThreads();
    if (parts <= 1 || m_threads.empty()) {
        std::exception_ptr error;
        for (int part = 0; part < parts; ++part) {
            try {
                task(part);
            } catch (...) {
                if (error == nullptr) error = std::current_exception();
            }
        }
        if (error != nullptr) std::rethrow_exception(error);
        return;
    }
    std::unique_lock lock(m_mutex);
    m_task = &task;
    m_parts = parts;
    m_next = 0;
    m_ended = 0;
    ++m_round;
    lock.unlock();
    m_wake.notify_all();
    lock.lock();
    TakeParts(lock);
    m_done.wait(lock, [this] { return m_ended == m_parts; });
    m_task = nullptr;
    if (m_error != nullptr) std::rethrow_exception(std::exchange(m_error, nullptr));
}

void ScanWorkers::Work() {
    uint64_t seen = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_round == seen && !m_stop) {
            lock.unlock();
            WatchWhile(m_round, seen);
            lock.lock();
        }
        m_wake.wait(lock, [&] { return m_stop || m_round != seen; });
        if (m_stop) return;
        seen = m_round;
        TakeParts(lock);
    }
}

void ScanWorkers::TakeParts(std::unique_lock<std::mutex>& lock) {
    while (m_next < m_parts) {
        const int part = m_next++;
        const std::function<void(int)>& task = *m_task;
        lock.unlock();
        std::exception_ptr error;
        try {
            task(part);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        if (error != nullptr && (m_error == nullptr || part < m_errorPart)) {
            m_error = error;
            m_errorPart = part;
        }
        if (++m_ended == m_parts) m_done.notify_one();
    }
}
