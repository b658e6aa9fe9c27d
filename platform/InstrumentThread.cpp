#include "InstrumentThread.h"

#include "FloatingPointEnvironment.h"

InstrumentThread& InstrumentThread::Get() {
    static InstrumentThread thread;
    return thread;
}

InstrumentThread::InstrumentThread() : m_thread([this] { Serve(); }) {}

InstrumentThread::~InstrumentThread() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void InstrumentThread::Post(std::function<void()> call,
                            std::function<void(std::exception_ptr)> finished) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back(Job{std::move(call), std::move(finished)});
    }
    m_wake.notify_one();
}

void InstrumentThread::Serve() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Calls already handed over are made even at the end: each has a caller waiting.
            if (m_jobs.empty()) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::exception_ptr error;
        try {
            const SavedFloatingPointEnvironment saved;
            job.call();
        } catch (...) {
            error = std::current_exception();
        }
        // What the call holds goes before its caller is told, as the caller's frame may go next.
        job.call = nullptr;
        job.finished(error);
    }
}
