// The document's measurements on the simulated analyzer:
// - the Slow Sweep and a full-band Fast Sweep commands, from the dialog confirmed to the redraw
//   request, against the library's count and sweep calls alone with the same arguments, on the
//   same configured library (simulator_bench's sweeps run on a library set up without the
//   document, whose Initialize also tunes the tracking generator);
// - the three I/Q fills of a 512-point trace, against a plain loop over 512 values.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "ConfirmingUserInterface.h"
#include "IQDemodulation.h"
#include "SweepDemoDoc.h"
#include "resource.h"
#include "xemba.h"

namespace {

// A configured document whose dialogs are confirmed at once; Fast Sweep asks for the whole band,
// 0 to 4400 MHz with FFT size 256, as simulator_bench's full-band sweep does.
class ConfiguredDocument {
public:
    ConfiguredDocument() {
        setenv("XEMBA_SIM_INIT_TIME_S", "0", 1);
        m_ui.Answer(IDD_FASTSWEEP, IDC_FAST_CENTER, "2200");
        m_ui.Answer(IDD_FASTSWEEP, IDC_FAST_SPAN, "4400");
        m_ui.Select(IDD_FASTSWEEP, IDC_FAST_FFTSIZE, 4);
        m_previous = UserInterface::Install(&m_ui);
        doc.OnCommandInitialize();
        doc.OnCommandConfigure();
    }
    ~ConfiguredDocument() {
        doc.OnCommandClose();
        UserInterface::Install(m_previous);
    }
    ConfiguredDocument(const ConfiguredDocument&) = delete;
    ConfiguredDocument& operator=(const ConfiguredDocument&) = delete;

    CSweepDemoDoc doc;

private:
    ConfirmingUserInterface m_ui;
    UserInterface* m_previous = nullptr;
};

void RunSweeps(benchmark::State& state, void (CSweepDemoDoc::*command)()) {
    ConfiguredDocument configured;
    CSweepDemoDoc& doc = configured.doc;
    for (auto _ : state) {
        (doc.*command)();
        benchmark::DoNotOptimize(doc.m_pTrace.get());
    }
    if (!doc.m_bTraceValid || !doc.m_bConfigured) state.SkipWithError(doc.m_strResult.c_str());
    state.counters["points"] = doc.m_nTracePoints;
}

void DocumentSlowSweep(benchmark::State& state) {
    RunSweeps(state, &CSweepDemoDoc::OnCommandSlowSweep);
}
BENCHMARK(DocumentSlowSweep)->Unit(benchmark::kMillisecond);

void DocumentFastSweepFullBand(benchmark::State& state) {
    RunSweeps(state, &CSweepDemoDoc::OnCommandFastSweep);
}
BENCHMARK(DocumentFastSweepFullBand)->Unit(benchmark::kMillisecond);

void LibrarySlowSweep(benchmark::State& state) {
    const ConfiguredDocument configured;
    std::vector<double> trace;
    for (auto _ : state) {
        const int32_t count = XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0);
        trace.resize(static_cast<size_t>(count));
        int32_t points = count;
        benchmark::DoNotOptimize(
            XEMBA_GetSlowSweep(trace.data(), 314.95e6, 315.05e6, &points, 1024, 16, 0, 0));
        benchmark::ClobberMemory();
    }
    state.counters["points"] = static_cast<double>(trace.size());
}
BENCHMARK(LibrarySlowSweep)->Unit(benchmark::kMillisecond);

void LibraryFastSweepFullBand(benchmark::State& state) {
    const ConfiguredDocument configured;
    std::vector<double> trace;
    for (auto _ : state) {
        const int32_t count = XEMBA_GetFastSweepCount(0.0, 4.4e9, 256);
        trace.resize(static_cast<size_t>(count));
        int32_t points = count;
        benchmark::DoNotOptimize(XEMBA_GetFastSweep(trace.data(), 0.0, 4.4e9, &points, 256, 0, 0));
        benchmark::ClobberMemory();
    }
    state.counters["points"] = static_cast<double>(trace.size());
}
BENCHMARK(LibraryFastSweepFullBand)->Unit(benchmark::kMillisecond);

// A packet holding a slowly turning carrier, as the analyzer gives one near its center.
struct Packet {
    Packet() {
        for (size_t n = 0; n < i.size(); ++n) {
            const double phase = 2.0 * std::numbers::pi * 0.01 * static_cast<double>(n);
            i[n] = static_cast<int32_t>(std::lround(20000.0 * std::cos(phase)));
            q[n] = static_cast<int32_t>(std::lround(20000.0 * std::sin(phase)));
        }
    }
    std::array<int32_t, kIQPacketSamples> i{};
    std::array<int32_t, kIQPacketSamples> q{};
    std::array<double, kIQTracePoints> trace{};
};

template <void (*Fill)(const Packet&, IQTrace)>
void IQFill(benchmark::State& state) {
    Packet packet;
    for (auto _ : state) {
        Fill(packet, packet.trace);
        benchmark::DoNotOptimize(packet.trace.data());
        benchmark::ClobberMemory();
    }
}

void FillRaw(const Packet& p, IQTrace trace) {
    RawCopy(p.i, p.q, trace);
}
void FillFm(const Packet& p, IQTrace trace) {
    FmDemodulate(p.i, p.q, 1, trace);
}
void FillAm(const Packet& p, IQTrace trace) {
    AmDemodulate(p.i, p.q, trace);
}
// The baseline: one plain pass converting 512 samples.
void FillPlainLoop(const Packet& p, IQTrace trace) {
    for (size_t k = 0; k < trace.size(); ++k) trace[k] = static_cast<double>(p.i[3000 + k]);
}

BENCHMARK(IQFill<FillRaw>)->Name("IQFill/raw")->Unit(benchmark::kMicrosecond);
BENCHMARK(IQFill<FillFm>)->Name("IQFill/fm")->Unit(benchmark::kMicrosecond);
BENCHMARK(IQFill<FillAm>)->Name("IQFill/am")->Unit(benchmark::kMicrosecond);
BENCHMARK(IQFill<FillPlainLoop>)->Name("IQFill/plainloop")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
