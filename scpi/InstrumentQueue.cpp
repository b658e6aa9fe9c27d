/*
 * Hands jobs from other threads to the one thread that is in RunUntilStopped, which runs them in
 * the order they were posted. When no job is queued, that thread calls the idle work, and sleeps
 * once this reports nothing done. One mutex guards the jobs and both flags.
 */
#include "InstrumentQueue.h"

#include <chrono>
#include <thread>

namespace scpi {
namespace {

constexpr auto kWatchAfterJob = std::chrono::microseconds(200);

}  // namespace

void InstrumentQueue::Post(Job job) {
    {
        const std::lock_guard lock(m_mutex);
        if (m_stopped) return;
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_one();
}

void InstrumentQueue::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        // Jobs that have not started are dropped; one already running goes on to its end.
        m_jobs.clear();
    }
    m_changed.notify_one();
}

void InstrumentQueue::Wake() {
    {
        const std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_changed.notify_one();
}

void InstrumentQueue::RunUntilStopped(const std::function<bool()>& idleWork) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            if (!m_stopped && m_jobs.empty()) {
                // Unlocked so that others can post, wake or stop during the idle work. A Wake in
                // that time stays in m_woken and ends the wait below at once.
                lock.unlock();
                const bool worked = idleWork();
                lock.lock();
                if (worked) continue;
                // A client that waits for one job usually sends the next at once: a moment of
                // watching for it saves the wake-up of a sleeping thread on each round trip.
                const auto until = std::chrono::steady_clock::now() + kWatchAfterJob;
                while (m_jobs.empty() && !m_stopped && !m_woken &&
                       std::chrono::steady_clock::now() < until) {
                    lock.unlock();
                    std::this_thread::yield();
                    lock.lock();
                }
                m_changed.wait(lock, [&] { return m_stopped || !m_jobs.empty() || m_woken; });
                m_woken = false;
            }
            if (m_stopped) return;
            // Woken without a job: go round again to call the idle work.
            if (m_jobs.empty()) continue;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

}  // namespace scpi
