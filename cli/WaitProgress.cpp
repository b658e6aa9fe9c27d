#include "WaitProgress.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

namespace {

// Back to the start of the line and clear it.
constexpr const char* kWipeLine = "\r\033[K";

}  // namespace

WaitProgress::WaitProgress(std::FILE* stream, bool terminal, std::chrono::milliseconds delay)
    : stream_(stream), terminal_(terminal), delay_(delay) {}

void WaitProgress::Run(const std::string& waitingFor, const std::function<void()>& call) const {
    if (!terminal_) {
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
            due.wait_for(lock, stop, delay_, never);
            while (!stop.stop_requested()) {
                const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                    std::chrono::steady_clock::now() - start);
                std::fprintf(stream_, "%s%s\u2026 %lld s", kWipeLine, waitingFor.c_str(),
                             static_cast<long long>(seconds.count()));
                std::fflush(stream_);
                shown = true;
                due.wait_until(lock, stop, start + seconds + std::chrono::seconds(1), never);
            }
        });
        call();
    }
    if (shown) {
        std::fputs(kWipeLine, stream_);
        std::fflush(stream_);
    }
}
