// The instrument's turn: jobs that need the analyzer, run one at a time in the order they came, on
// the thread that calls RunUntilStopped. While the queue is empty and continuous measuring is on,
// that thread sweeps.
#ifndef SWEEPDEMO_SCPI_INSTRUMENTQUEUE_H
#define SWEEPDEMO_SCPI_INSTRUMENTQUEUE_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace scpi {

class InstrumentQueue {
public:
    using Job = std::function<void()>;

    // Thread-safe.
    void Post(Job job);
    // Ends RunUntilStopped after the job under way; jobs still waiting are dropped.
    void Stop();
    // Wakes the runner to look at `idleWork` again.
    void Wake();

    // Runs the jobs; `idleWork` when there is none and it returns true (it did something).
    void RunUntilStopped(const std::function<bool()>& idleWork);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_stopped = false;
    bool m_woken = false;
};

}  // namespace scpi

#endif
