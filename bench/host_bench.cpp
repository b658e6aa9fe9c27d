// The instrument host's cost, against the same library loaded in this process: one call's round
// trip, and a 2^24-point fast sweep, whose levels the host writes into shared memory. The library
// only fills (FillingXemba.cpp), so the figures are the transport's; one copy of the sweep's
// levels is timed beside them, as what a host that copied would add.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "InstrumentBuffers.h"
#include "xemba.h"

namespace {

constexpr int32_t kPoints = 1 << 24;
constexpr size_t kBytes = sizeof(double) * kPoints;

// The same library, loaded here, its calls by address.
struct InProcess {
    decltype(&XEMBA_GetFastSweepCount) count;
    decltype(&XEMBA_GetFastSweep) sweep;
};

const InProcess& Loaded() {
    static const InProcess library = [] {
        const std::string path = std::string(FILLING_XEMBA_DIR) + "/libxemba.so.1";
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            std::fprintf(stderr, "%s\n", dlerror());
            std::abort();
        }
        return InProcess{
            reinterpret_cast<decltype(&XEMBA_GetFastSweepCount)>(
                dlsym(handle, "XEMBA_GetFastSweepCount")),
            reinterpret_cast<decltype(&XEMBA_GetFastSweep)>(dlsym(handle, "XEMBA_GetFastSweep"))};
    }();
    return library;
}

void RoundTripHost(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(XEMBA_GetFastSweepCount(1e6, 2e6, 64));
}

void RoundTripInProcess(benchmark::State& state) {
    const InProcess& library = Loaded();
    for (auto _ : state) benchmark::DoNotOptimize(library.count(1e6, 2e6, 64));
}

// The buffers live as the document's do, one for the whole run of sweeps.
void SweepHost(benchmark::State& state) {
    auto* trace = static_cast<double*>(AllocateInstrumentBuffer(kBytes, 0));
    for (auto _ : state) {
        int32_t count = kPoints;
        benchmark::DoNotOptimize(XEMBA_GetFastSweep(trace, 1e6, 2e6, &count, 64, 0, 0));
        benchmark::DoNotOptimize(trace[kPoints - 1]);
    }
    ReleaseInstrumentBuffer(trace);
}

void SweepInProcess(benchmark::State& state) {
    const InProcess& library = Loaded();
    std::vector<double> trace(kPoints);
    for (auto _ : state) {
        int32_t count = kPoints;
        benchmark::DoNotOptimize(library.sweep(trace.data(), 1e6, 2e6, &count, 64, 0, 0));
        benchmark::DoNotOptimize(trace[kPoints - 1]);
    }
}

void CopyOfTheSweep(benchmark::State& state) {
    const std::vector<double> from(kPoints, -50.0);
    std::vector<double> to(kPoints);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to[kPoints - 1]);
    }
}

BENCHMARK(RoundTripHost);
BENCHMARK(RoundTripInProcess);
BENCHMARK(SweepHost)->Unit(benchmark::kMillisecond);
BENCHMARK(SweepInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOfTheSweep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // The host loads the filling library, as a user's LD_LIBRARY_PATH would have it; its first
    // call starts it, and from then on the buffers are shared.
    setenv("LD_LIBRARY_PATH", FILLING_XEMBA_DIR, 1);
    XEMBA_Initialize();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
