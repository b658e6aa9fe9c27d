#include "InstrumentQueue.h"

#include <chrono>
#include <thread>

namespace scpi {
namespace {

constexpr auto kWatchAfterJob = std::chrono::microseconds(200);

}  // namespace

void InstrumentQueue::Post(Job job) {
    {
        const std::lock_guard lock(mutex_);
        if (stopped_) return;
        jobs_.push_back(std::move(job));
    }
    changed_.notify_one();
}

void InstrumentQueue::Stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        jobs_.clear();
    }
    changed_.notify_one();
}

void InstrumentQueue::Wake() {
    {
        const std::lock_guard lock(mutex_);
        woken_ = true;
    }
    changed_.notify_one();
}

void InstrumentQueue::RunUntilStopped(const std::function<bool()>& idleWork) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            if (!stopped_ && jobs_.empty()) {
                lock.unlock();
                const bool worked = idleWork();
                lock.lock();
                if (worked) continue;
                // A client that waits for one job usually sends the next at once: a moment of
                // watching for it saves the wake-up of a sleeping thread on each round trip.
                const auto until = std::chrono::steady_clock::now() + kWatchAfterJob;
                while (jobs_.empty() && !stopped_ && !woken_ &&
                       std::chrono::steady_clock::now() < until) {
                    lock.unlock();
                    std::this_thread::yield();
                    lock.lock();
                }
                changed_.wait(lock, [&] { return stopped_ || !jobs_.empty() || woken_; });
                woken_ = false;
            }
            if (stopped_) return;
            if (jobs_.empty()) continue;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace scpi
