#include "WaitProgress.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "ProgressLine.h"

WaitProgress::WaitProgress(std::FILE* stream, bool terminal, std::chrono::milliseconds delay)
    : m_stream(stream), m_terminal(terminal), m_delay(delay) {}

void WaitProgress::Run(const std::string& waitingFor, const std::function<void()>& call) const {
    if (!m_terminal) {
        call();
        return;
    }
    bool shown = false;
    {
        // The ticker sleeps until its next line is due or the call has returned: leaving this
        // scope asks it to stop and waits for it, also when the call throws.
        std::jthread ticker([&](std::stop_token stop) {
            std::mutex mutex;
            std::condition_variable_any due;
            std::unique_lock lock(mutex);
            const auto start = std::chrono::steady_clock::now();
            const auto never = [] { return false; };
            due.wait_for(lock, stop, m_delay, never);
            while (!stop.stop_requested()) {
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::steady_clock::now() - start);
                std::fprintf(m_stream, "%s%s\u2026 %lld s", kWipeLine, waitingFor.c_str(),
                             static_cast<long long>(seconds.count()));
                std::fflush(m_stream);
                shown = true;
                due.wait_until(lock, stop, start + seconds + std::chrono::seconds(1), never);
            }
        });
        call();
    }
    if (shown) {
        std::fputs(kWipeLine, m_stream);
        std::fflush(m_stream);
    }
}
