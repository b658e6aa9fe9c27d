#include "InstrumentQueue.h"

namespace scpi {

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
