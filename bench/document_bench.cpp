// The document's measurements on the simulated analyzer:
// - the Slow Sweep and a full-band Fast Sweep commands, from the dialog confirmed to the redraw
//   request, against the library's count and sweep calls alone with the same arguments, taken in
//   turns on the same configured library (simulator_bench's sweeps run on a library set up without
//   the document, whose Initialize also tunes the tracking generator);
// - the Slow Sweep command again with its calls made on the instrument thread while this thread
//   processes events, as the window makes them, against the same library calls alone;
// - the three I/Q fills of a 512-point trace, against a plain loop over 512 values.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numbers>
#include <vector>

#include "AnsweringUserInterface.h"
#include "IQDemodulation.h"
#include "InstrumentWait.h"
#include "SweepDemoDoc.h"
#include "resource.h"
#include "xemba.h"

namespace {

// Fast Sweep asks for the whole band, 0 to 4400 MHz with FFT size 256, as simulator_bench's
// full-band sweep does; every other dialog is confirmed on its presets.
std::map<int, DialogAnswers> FullBandAnswers() {
    DialogAnswers fast;
    fast.texts = {{IDC_FAST_CENTER, "2200"}, {IDC_FAST_SPAN, "4400"}};
    fast.selections = {{IDC_FAST_FFTSIZE, 4}};
    return {{IDD_FASTSWEEP, fast}};
}

// The command-line runner's answers, with each library call made as the window makes it: on the
// instrument thread, while this thread processes events.
class AnsweringOnInstrumentThread : public AnsweringUserInterface {
public:
    using AnsweringUserInterface::AnsweringUserInterface;
    void RunBlocking(const std::string& waitingFor, const std::function<void()>& call) override {
        InstrumentWait wait(nullptr, QString::fromStdString(waitingFor));
        wait.Run(call);
    }
};

// A configured document whose dialogs are answered at once, as the command-line runner answers
// them.
template <class Answering = AnsweringUserInterface>
class ConfiguredDocument {
public:
    ConfiguredDocument() {
        setenv("XEMBA_SIM_INIT_TIME_S", "0", 1);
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
    const std::map<int, DialogAnswers> m_answers = FullBandAnswers();
    Answering m_ui{m_answers, false, stdin};
    UserInterface* m_previous = nullptr;
};

// Times one run of the command and one of the library's calls alone, in turns and in alternating
// order, so that whatever slows the machine for a while slows both alike.
template <class Answering = AnsweringUserInterface>
void SweepAgainstLibrary(benchmark::State& state, void (CSweepDemoDoc::*command)(),
                         void (*librarySweep)(std::vector<double>& trace)) {
    using Clock = std::chrono::steady_clock;
    ConfiguredDocument<Answering> configured;
    CSweepDemoDoc& doc = configured.doc;
    std::vector<double> trace;
    Clock::duration inCommand{};
    Clock::duration inLibrary{};
    bool commandFirst = true;
    const auto runCommand = [&] {
        const Clock::time_point start = Clock::now();
        (doc.*command)();
        benchmark::DoNotOptimize(doc.m_pTrace.get());
        inCommand += Clock::now() - start;
    };
    const auto runLibrary = [&] {
        const Clock::time_point start = Clock::now();
        librarySweep(trace);
        benchmark::ClobberMemory();
        inLibrary += Clock::now() - start;
    };
    for (auto _ : state) {
        if (commandFirst) {
            runCommand();
            runLibrary();
        } else {
            runLibrary();
            runCommand();
        }
        commandFirst = !commandFirst;
    }
    if (!doc.m_bTraceValid || !doc.m_bConfigured) state.SkipWithError(doc.m_strResult.c_str());
    if (static_cast<size_t>(doc.m_nTracePoints) != trace.size()) {
        state.SkipWithError("the command and the library swept different points");
    }
    const auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    state.counters["command_ms"] =
        benchmark::Counter(ms(inCommand), benchmark::Counter::kAvgIterations);
    state.counters["library_ms"] =
        benchmark::Counter(ms(inLibrary), benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = ms(inCommand) / ms(inLibrary);
    state.counters["added_ms"] =
        benchmark::Counter(ms(inCommand - inLibrary), benchmark::Counter::kAvgIterations);
    state.counters["points"] = doc.m_nTracePoints;
}

void LibrarySlowSweep(std::vector<double>& trace) {
    const int32_t count = XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0);
    trace.resize(static_cast<size_t>(count));
    int32_t points = count;
    benchmark::DoNotOptimize(
        XEMBA_GetSlowSweep(trace.data(), 314.95e6, 315.05e6, &points, 1024, 16, 0, 0));
}

void LibraryFastSweepFullBand(std::vector<double>& trace) {
    const int32_t count = XEMBA_GetFastSweepCount(0.0, 4.4e9, 256);
    trace.resize(static_cast<size_t>(count));
    int32_t points = count;
    benchmark::DoNotOptimize(XEMBA_GetFastSweep(trace.data(), 0.0, 4.4e9, &points, 256, 0, 0));
}

void SlowSweep(benchmark::State& state) {
    SweepAgainstLibrary(state, &CSweepDemoDoc::OnCommandSlowSweep, LibrarySlowSweep);
}
BENCHMARK(SlowSweep)->Unit(benchmark::kMillisecond);

void SlowSweepOnInstrumentThread(benchmark::State& state) {
    SweepAgainstLibrary<AnsweringOnInstrumentThread>(state, &CSweepDemoDoc::OnCommandSlowSweep,
                                                     LibrarySlowSweep);
}
BENCHMARK(SlowSweepOnInstrumentThread)->Unit(benchmark::kMillisecond);

void FastSweepFullBand(benchmark::State& state) {
    SweepAgainstLibrary(state, &CSweepDemoDoc::OnCommandFastSweep, LibraryFastSweepFullBand);
}
BENCHMARK(FastSweepFullBand)->Unit(benchmark::kMillisecond);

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

// The instrument thread's waits need an application; no window is ever shown.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
