// The simulated analyzer through its C interface: the preset slow sweep, a full-band fast sweep,
// one 4096-sample I/Q packet and one tracking-generator sweep. Each of the two marked figures
// has for its baseline the FFTs it takes, with FFTW planned once for the same sizes: the sweep's
// four frames of FFT 256 in every tuning step whose IF holds a tone (mark: at most 20 times
// their cost), the packet's two transforms of 4096 (at most 3 times). A further baseline takes
// the full-band sweep the brute-force way, every step synthesised in time and transformed, to
// show what drawing the noise-only steps bin by bin saves. The script runs them in random turns,
// so none reports a counter: the CSV needs the same ones in every row.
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
}
BENCHMARK(FastSweepFullBand)->Unit(benchmark::kMillisecond);

// Baseline: the same 100,125 points with every step's four frames of 256 noise samples made in
// time, windowed and transformed.
void FastSweepFullBandBruteForce(benchmark::State& state) {
    constexpr int kFft = 256;
    constexpr int kUsable = kFft / 2;
    constexpr int kFrames = 4;
    InitializeOnce();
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

// The default scenario's tones: the LO's feedthrough, the residual spurs, the carrier and its
// two harmonics.
constexpr double kToneHz[] = {0.0, 40e6, 160e6, 1.28e9, 2.56e9, 315e6, 630e6, 945e6};

// The tuning steps of a 0 to 4.4 GHz fast sweep at FFT 256 whose IF holds a tone: steps of 128
// bins from 0 Hz, each tuned to its middle, its IF half the sample rate either side.
int StepsHoldingATone() {
    constexpr double kBinHz = 11.25e6 / 256;
    const int steps = (XEMBA_GetFastSweepCount(0.0, 4.4e9, 256) - 1) / 128 + 1;
    int holding = 0;
    for (int step = 0; step < steps; ++step) {
        const double centerHz = (step * 128 + 64) * kBinHz;
        for (double toneHz : kToneHz) {
            if (std::abs(toneHz - centerHz) < 128 * kBinHz) {
                ++holding;
                break;
            }
        }
    }
    return holding;
}

// Runs `transforms` FFTW transforms of this size, planned once as the simulator plans them.
void Transforms(benchmark::State& state, int size, int transforms) {
    auto* data = fftw_alloc_complex(static_cast<size_t>(size));
    fftw_plan plan = fftw_plan_dft_1d(size, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
    for (int j = 0; j < size; ++j) {
        data[j][0] = std::cos(j);
        data[j][1] = std::sin(j);
    }
    for (auto _ : state) {
        for (int t = 0; t < transforms; ++t) {
            fftw_execute(plan);
        }
        benchmark::DoNotOptimize(data[0][0]);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(data);
}

void FastSweepFullBandFfts(benchmark::State& state) {
    InitializeOnce();
    Transforms(state, 256, 4 * StepsHoldingATone());
}
BENCHMARK(FastSweepFullBandFfts)->Unit(benchmark::kMillisecond);

// The packet's two transforms: the LO's phase jitter and the thermal noise behind the decimation
// filter, each drawn in the frequency domain.
void IQPacketFfts(benchmark::State& state) {
    Transforms(state, 4096, 2);
}
BENCHMARK(IQPacketFfts)->Unit(benchmark::kMicrosecond);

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
