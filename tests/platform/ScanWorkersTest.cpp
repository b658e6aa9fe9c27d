// The program's pool of workers: every part run once, on more than one thread, the first of the
// parts' exceptions brought back to the caller, and no signal ever taken by a worker.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ScanWorkers.h"

namespace {

TEST(ScanWorkers, RunsEveryPartOnceInEachRound) {
    const struct {
        int threads;
        int parts;
    } cases[] = {{1, 0}, {1, 3}, {2, 1}, {3, 2}, {3, 40}, {8, 8}, {8, 100}};
    for (const auto& c : cases) {
        ScanWorkers workers(c.threads);
        for (int round = 1; round <= 50; ++round) {
            std::vector<std::atomic<int>> runs(static_cast<size_t>(c.parts));
            workers.Run(c.parts, [&](int part) { ++runs[static_cast<size_t>(part)]; });
            for (int part = 0; part < c.parts; ++part) {
                ASSERT_EQ(runs[static_cast<size_t>(part)], 1)
                    << c.threads << " threads, " << c.parts << " parts: part " << part
                    << " in round " << round;
            }
        }
    }
}

TEST(ScanWorkers, SharesThePartsAmongItsThreads) {
    ScanWorkers workers(4);
    if (workers.Threads() < 2) GTEST_SKIP() << "the system started no second thread";
    // Each part waits for the other: only two threads at once get both to their end.
    std::atomic<int> started = 0;
    std::mutex mutex;
    std::set<std::thread::id> threads;
    workers.Run(2, [&](int) {
        {
            std::lock_guard lock(mutex);
            threads.insert(std::this_thread::get_id());
        }
        ++started;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (started < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    });
    EXPECT_EQ(started, 2);
    EXPECT_EQ(threads.size(), 2u);
}

// Two parts throw: every other part still runs, and the exception that comes back is that of the
// lower part, whichever thread took it and whenever it threw.
TEST(ScanWorkers, TheFirstOfTwoExceptionsComesBackAfterEveryPartHasRun) {
    for (const int threads : {1, 3}) {
        ScanWorkers workers(threads);
        std::vector<std::atomic<int>> runs(20);
        try {
            workers.Run(20, [&](int part) {
                ++runs[static_cast<size_t>(part)];
                if (part == 5) throw std::runtime_error("part 5 failed");
                if (part == 12) throw std::runtime_error("part 12 failed");
            });
            ADD_FAILURE() << threads << " threads: the parts' exceptions were lost";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "part 5 failed") << threads << " threads";
        }
        for (size_t part = 0; part < runs.size(); ++part) {
            EXPECT_EQ(runs[part], 1) << threads << " threads, part " << part;
        }
        // The error is not kept for the next run.
        std::atomic<int> ran = 0;
        workers.Run(4, [&](int) { ++ran; });
        EXPECT_EQ(ran, 4) << threads << " threads";
    }
}

// The signals this thread's task in /proc blocks, as its mask's bits.
unsigned long long BlockedSignals(const std::filesystem::path& task) {
    std::ifstream status(task / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigBlk:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    }
    return 0;
}

TEST(ScanWorkers, ItsThreadsTakeNoSignalAndLeaveTheCallersMaskAsItWas) {
    sigset_t before;
    pthread_sigmask(SIG_SETMASK, nullptr, &before);
    ScanWorkers workers(4);
    const int threads = workers.Threads();
    sigset_t after;
    pthread_sigmask(SIG_SETMASK, nullptr, &after);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1}) {
        EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
    }
    // Every thread of this process but this one is a worker, of these workers or of others.
    const std::string self = std::to_string(gettid());
    int workersSeen = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) continue;
        const unsigned long long blocked = BlockedSignals(task.path());
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1}) {
            EXPECT_NE(blocked >> (signal - 1) & 1, 0u)
                << "thread " << task.path().filename() << ", signal " << signal;
        }
        ++workersSeen;
    }
    EXPECT_GE(workersSeen, threads - 1);
}

int ProcessorsOfThisProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Run as it stands, and again with SWEEPDEMO_SCAN_THREADS=3 (see CMakeLists.txt).
TEST(ScanWorkers, TheSharedOnesAreAsManyAsTheEnvironmentNamesOrTheProcessors) {
    const char* named = std::getenv("SWEEPDEMO_SCAN_THREADS");
    const int threads = ScanWorkers::Shared().Threads();
    if (named != nullptr) {
        EXPECT_EQ(threads, std::atoi(named));
    } else {
        EXPECT_EQ(threads, std::min(ProcessorsOfThisProcess(), ScanWorkers::kMostThreads));
    }
}

}  // namespace
