// The one thread that makes the instrument library's calls while the window runs. It lives from
// its first use to the end of the program, so a vendor library that keeps per-thread state
// always sees the same thread.
#ifndef SWEEPDEMO_PLATFORM_INSTRUMENTTHREAD_H
#define SWEEPDEMO_PLATFORM_INSTRUMENTTHREAD_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class InstrumentThread {
public:
    static InstrumentThread& Get();

    // Runs `call` on the thread, after the calls posted before it, with the floating-point
    // environment saved and restored around it; then `finished` runs there, with the exception
    // that `call` threw, if any.
    void Post(std::function<void()> call, std::function<void(std::exception_ptr)> finished);

    ~InstrumentThread();
    InstrumentThread(const InstrumentThread&) = delete;
    InstrumentThread& operator=(const InstrumentThread&) = delete;

private:
    struct Job {
        std::function<void()> call;
        std::function<void(std::exception_ptr)> finished;
    };

    InstrumentThread();
    void Serve();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

#endif
