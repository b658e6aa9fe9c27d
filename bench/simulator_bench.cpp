// The simulated analyzer through its C interface: the preset slow sweep, a full-band fast sweep
// (its mark: within 15 ms), one 4096-sample I/Q packet (within 0.3 ms) and one tracking-generator
// sweep. The baseline takes the full-band fast sweep the brute-force way, every step synthesised
// in time and transformed, to show what drawing the noise-only steps bin by bin saves.
#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <cmath>
#include <complex>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

#include "xemba.h"

namespace {

void InitializeOnce() {
    static const bool initialized = [] {
        setenv("XEMBA_SIM_INIT_TIME_S", "0", 1);
        return XEMBA_Initialize() == 0 && XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0) == 0;
    }();
    if (!initialized) {
        std::abort();
    }
}

void SlowSweepPreset(benchmark::State& state) {
    InitializeOnce();
    const int32_t count = XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0);
    std::vector<double> trace(static_cast<size_t>(count));
    for (auto _ : state) {
        int32_t points = count;
        benchmark::DoNotOptimize(
            XEMBA_GetSlowSweep(trace.data(), 314.95e6, 315.05e6, &points, 1024, 16, 0, 0));
        benchmark::ClobberMemory();
    }
    state.counters["points"] = count;
}
BENCHMARK(SlowSweepPreset)->Unit(benchmark::kMillisecond);

void FastSweepFullBand(benchmark::State& state) {
    InitializeOnce();
    const int32_t count = XEMBA_GetFastSweepCount(0.0, 4.4e9, 256);
    std::vector<double> trace(static_cast<size_t>(count));
    for (auto _ : state) {
        int32_t points = count;
        benchmark::DoNotOptimize(XEMBA_GetFastSweep(trace.data(), 0.0, 4.4e9, &points, 256, 0, 0));
        benchmark::ClobberMemory();
    }
    state.counters["points"] = count;
}
BENCHMARK(FastSweepFullBand)->Unit(benchmark::kMillisecond);

// Baseline: the same 100,125 points with every step's four frames of 256 noise samples made in
// time, windowed and transformed.
void FastSweepFullBandBruteForce(benchmark::State& state) {
    constexpr int kFft = 256;
    constexpr int kUsable = kFft / 2;
    constexpr int kFrames = 4;
    const int steps = (XEMBA_GetFastSweepCount(0.0, 4.4e9, kFft) + kUsable - 1) / kUsable;
    auto* data = fftw_alloc_complex(kFft);
    fftw_plan plan = fftw_plan_dft_1d(kFft, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
    std::vector<double> window(kFft);
    for (int j = 0; j < kFft; ++j) {
        window[static_cast<size_t>(j)] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * j / kFft);
    }
    std::mt19937_64 random(1);
    std::normal_distribution<double> normal;
    std::vector<double> power(kUsable);
    for (auto _ : state) {
        for (int step = 0; step < steps; ++step) {
            std::fill(power.begin(), power.end(), 0.0);
            for (int frame = 0; frame < kFrames; ++frame) {
                for (int j = 0; j < kFft; ++j) {
                    data[j][0] = normal(random) * window[static_cast<size_t>(j)];
                    data[j][1] = normal(random) * window[static_cast<size_t>(j)];
                }
                fftw_execute(plan);
                for (int j = 0; j < kUsable; ++j) {
                    const auto* bin = data[(j + kFft * 3 / 4) % kFft];
                    power[static_cast<size_t>(j)] += bin[0] * bin[0] + bin[1] * bin[1];
                }
            }
            benchmark::DoNotOptimize(power.data());
        }
    }
    fftw_destroy_plan(plan);
    fftw_free(data);
}
BENCHMARK(FastSweepFullBandBruteForce)->Unit(benchmark::kMillisecond);

void IQPacket(benchmark::State& state) {
    InitializeOnce();
    std::vector<int32_t> i(4096);
    std::vector<int32_t> q(4096);
    for (auto _ : state) {
        double centerHz = 315e6;
        benchmark::DoNotOptimize(XEMBA_GetIQDataPacket(i.data(), q.data(), &centerHz, 4096, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(IQPacket)->Unit(benchmark::kMicrosecond);

void TrackingGeneratorSweep(benchmark::State& state) {
    InitializeOnce();
    std::vector<double> levels(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(XEMBA_ProcTGSweep(levels.data(), 1e6, 1e6, 1000, 0, 1.0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TrackingGeneratorSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
