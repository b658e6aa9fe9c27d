// The runner's CSV of a full-band fast sweep (100,125 points), made in one buffer and written at
// once as the runner writes it, against the row-by-row stdio writer it used before: the header
// lines through fprintf, then each number put on the stream on its own. Both write the same bytes
// to the same temporary file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TraceCsv.h"

namespace {

constexpr int kFullBandPoints = 100125;

struct FullBand {
    TraceColumns columns{"fast",
                         "instrument library libxemba.so.1 (simulated analyzer)",
                         "center-mhz=2200 span-mhz=4400 fft=256 atten-db=10 mixer=above150 "
                         "sensitivity=mid decimation=1",
                         "XEMBA_GetFastSweep returned 0. SweepSize = 100125",
                         "frequency_hz",
                         "level_dbm",
                         TraceAxis::Sweep(2200e6, 4400e6, kFullBandPoints)};
    std::vector<double> levels;

    FullBand() : levels(kFullBandPoints) {
        std::mt19937 noise(1);
        std::normal_distribution<double> level(-95.0, 3.0);
        for (double& value : levels) value = level(noise);
    }
};

const FullBand& Band() {
    static const FullBand band;
    return band;
}

void PutNumber(std::FILE* out, double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    std::fwrite(text, 1, static_cast<size_t>(end - text), out);
}

// The writer the runner had: a stream call per header line and per number.
void WriteRowByRow(std::FILE* out, const TraceColumns& columns, const double* trace, int points) {
    std::fprintf(out, "# sweepdemo-cli %s\n", columns.command.c_str());
    std::fprintf(out, "# %s\n", columns.library.c_str());
    std::fprintf(out, "# settings: %s\n", columns.settings.c_str());
    std::fprintf(out, "# result: %s\n", columns.result.c_str());
    std::fprintf(out, "# points: %d\n", points);
    std::fprintf(out, "%s,%s\n", columns.xHeader.c_str(), columns.valueHeader.c_str());
    for (int i = 0; i < points; ++i) {
        PutNumber(out, columns.x.At(i));
        std::fputc(',', out);
        PutNumber(out, trace[i]);
        std::fputc('\n', out);
    }
    std::fflush(out);
}

template <class Write>
void WriteEachRound(benchmark::State& state, Write write) {
    std::FILE* out = std::tmpfile();
    if (out == nullptr) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        std::rewind(out);
        write(out);
        if (ftruncate(fileno(out), std::ftell(out)) != 0) state.SkipWithError("ftruncate failed");
    }
    state.counters["bytes"] = static_cast<double>(std::ftell(out));
    std::fclose(out);
}

void FullBandCsvOneBuffer(benchmark::State& state) {
    const FullBand& band = Band();
    WriteEachRound(state, [&](std::FILE* out) {
        const std::string text = TraceCsv(band.columns, band.levels.data(), kFullBandPoints);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fflush(out);
    });
}

void FullBandCsvRowByRow(benchmark::State& state) {
    const FullBand& band = Band();
    WriteEachRound(state, [&](std::FILE* out) {
        WriteRowByRow(out, band.columns, band.levels.data(), kFullBandPoints);
    });
}

BENCHMARK(FullBandCsvOneBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(FullBandCsvRowByRow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
