// The program's one pool of worker threads, for work that splits into independent parts: the scan
// of a long trace (more than one core reads at the speed memory delivers it) and the text of a
// long CSV. The threads start with the first work shared, wait on a condition between runs, and
// take no signals: those stay with the program's own threads.
#ifndef SWEEPDEMO_PLATFORM_SCANWORKERS_H
#define SWEEPDEMO_PLATFORM_SCANWORKERS_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ScanWorkers {
public:
    // Threads, the caller's among them, for as many processors as this process may run on, at
    // most kMostThreads; or the number SWEEPDEMO_SCAN_THREADS names, from 1 to kMostThreads.
    static ScanWorkers& Shared();
    static constexpr int kMostThreads = 8;

    explicit ScanWorkers(int threads);  // 1 <= threads <= kMostThreads
    ~ScanWorkers();
    ScanWorkers(const ScanWorkers&) = delete;
    ScanWorkers& operator=(const ScanWorkers&) = delete;

    // The threads Run shares its parts among, the caller's included. Fewer than asked for when
    // the system would start no more.
    int Threads();
    // Runs task(part) once for each part in [0, parts), the calling thread taking its share, and
    // returns when every part has ended, whether or not one threw: then the first exception, that
    // of the lowest part that threw, is thrown again here, on one thread as on many. Calls from
    // several threads take their turns.
    void Run(int parts, const std::function<void(int)>& task);

private:
    void StartThreads();
    void Work();
    // Runs parts of the current round until none is left; called and returns with `lock` held.
    void TakeParts(std::unique_lock<std::mutex>& lock);

    const int m_asked;
    bool m_started = false;
    std::vector<std::thread> m_threads;
    std::mutex m_running;  // held through a whole Run
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    // Counts Run's calls, so that a thread wakes once for each. Written under m_mutex; a thread
    // that has just ended a round watches it for a moment before it sleeps.
    std::atomic<uint64_t> m_round = 0;
    bool m_stop = false;
    // The current round, under m_mutex. It ends when its parts have, whether or not every thread
    // woke for it: one that wakes late finds no part left, or a round after it.
    const std::function<void(int)>* m_task = nullptr;
    int m_parts = 0;
    int m_next = 0;              // the next part to take
    int m_ended = 0;             // parts that have ended
    std::exception_ptr m_error;  // of the lowest part that threw, m_errorPart
    int m_errorPart = 0;
};

#endif
