// The trace view painted on a 640 x 480 image, against its baselines, all timed in turns on the
// same trace so that whatever slows the machine for a while slows each alike; the counters are
// medians over the turns, in milliseconds. Every turn that reads the trace starts with it out of
// the caches (CacheEvictor), as a new trace comes from memory:
// - first_ms: the program painting a trace it has not drawn before (the trace protocol has just
//   run), which reads every point;
// - repaint_ms: the program painting the same trace again, as on expose, resize and print;
// - peer_ms: per-column decimation as a careful peer writes it (PaintStrongPeer), in as many
//   shares as the view splits the trace into, on the view's threads (ScanWorkers::Shared()),
//   drawn through the same drawing surface;
// - peer_one_thread_ms: the same on the painting thread alone;
// - classic_ms: classic per-column min/max decimation, x computed for every point;
// - draw_ms: drawing alone: a fixed picture with the trace's pixels, one vertical line for each
//   run of lit pixels in a column, through the same drawing surface (FixedPicture);
// - floor_ms: what no first paint can avoid: one AVX2 pass reading every value, in the view's
//   shares on the view's threads, and draw_ms;
// - floor_one_thread_ms: the same pass on the painting thread alone, and draw_ms.
// The context names the scan kernel and the number of scan threads.
// Repaints/<shape> repaints traces of 10,000, 4,000,000 and 10,000,000 points in turns.
// EveryLine/<shape>/<points> is the picture drawn as a line through every point, each line handed
// to QPainter on its own.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CacheEvictor.h"
#include "ColumnScan.h"
#include "DecimatedColumns.h"
#include "EveryLineDC.h"
#include "EveryPointDrawing.h"
#include "FixedPicture.h"
#include "QtDC.h"
#include "RecordingDC.h"
#include "ScanWorkers.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "TraceShapes.h"
#include "TraceSummary.h"

namespace {

using FillTrace = void (*)(double*, int32_t);
using Clock = std::chrono::steady_clock;

constexpr int64_t kTurnSizes[] = {1000000, 4000000, 1 << 24, 1 << 26};

// A document holding a valid trace of the shape, with the view attached.
struct ShownTrace {
    ShownTrace(FillTrace fill, int32_t count) {
        doc.AddView(&view);
        fill(doc.BeginTrace(count), count);
        doc.CompleteTrace(count);
    }
    ~ShownTrace() { doc.RemoveView(&view); }
    ShownTrace(const ShownTrace&) = delete;
    ShownTrace& operator=(const ShownTrace&) = delete;

    void Paint(QImage& image) {
        QPainter painter(&image);
        QtDC dc(painter);
        view.OnDraw(&dc);
    }

    CSweepDemoDoc doc;
    CSweepDemoView view;
};

// The least a pass over the values can do: one vector addition per value, four sums at a time.
__attribute__((target_clones("avx2", "default"))) double SumOfValues(const double* values,
                                                                     int32_t count) {
    using Doubles = double __attribute__((vector_size(32)));
    constexpr int32_t kLanes = 4;
    Doubles sums[4] = {};
    int32_t i = 0;
    for (; i + 4 * kLanes <= count; i += 4 * kLanes) {
        for (int32_t u = 0; u < 4; ++u) {
            Doubles v;
            std::memcpy(&v, values + i + u * kLanes, sizeof v);
            sums[u] += v;
        }
    }
    double sum = 0.0;
    for (const Doubles& s : sums) sum += s[0] + s[1] + s[2] + s[3];
    for (; i < count; ++i) sum += values[i];
    return sum;
}

// SumOfValues in contiguous shares, the shares taken by the view's threads (one share: the calling
// thread alone).
double SumOfValuesOnScanThreads(const double* values, int32_t count, int shares) {
    std::vector<double> sums(static_cast<size_t>(shares));
    ScanWorkers::Shared().Run(shares, [&](int share) {
        const int64_t begin = int64_t{count} * share / shares;
        const int64_t end = int64_t{count} * (share + 1) / shares;
        sums[static_cast<size_t>(share)] =
            SumOfValues(values + begin, static_cast<int32_t>(end - begin));
    });
    return std::accumulate(sums.begin(), sums.end(), 0.0);
}

double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

// A task timed in turns; one that reads the trace has the caches written over first, untimed.
struct Turn {
    std::string name;
    std::function<void()> run;
    bool readsTrace = false;
};

// Runs the tasks once per iteration each, starting with a different one every iteration, and
// reports the median time of each as the counter of its name.
void InTurns(benchmark::State& state, const std::vector<Turn>& tasks) {
    static CacheEvictor caches;
    std::vector<std::vector<double>> samples(tasks.size());
    size_t start = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < tasks.size(); ++k) {
            const size_t task = (start + k) % tasks.size();
            if (tasks[task].readsTrace) caches.Evict();
            const Clock::time_point begin = Clock::now();
            tasks[task].run();
            samples[task].push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
        }
        start = (start + 1) % tasks.size();
    }
    for (size_t task = 0; task < tasks.size(); ++task) {
        state.counters[tasks[task].name] = Median(samples[task]);
    }
}

// The calls of the view's picture up to its last text: the picture around the trace.
std::vector<DCCall> PictureFrameCalls(CSweepDemoView& view) {
    RecordingDC recorded;
    view.OnDraw(&recorded);
    std::vector<DCCall> calls = recorded.Calls();
    while (!calls.empty() && calls.back().op != DCCall::Op::TextOut) calls.pop_back();
    return calls;
}

void PaintInTurns(benchmark::State& state, FillTrace fill) {
    const auto count = static_cast<int32_t>(state.range(0));
    ShownTrace shown(fill, count);
    QImage image(640, 480, QImage::Format_RGB32);
    shown.Paint(image);
    const FixedPicture fixed(PictureFrameCalls(shown.view), image);
    DecimatedColumns peer;
    DecimatedColumns classic;
    const double* values = shown.doc.m_pTrace.get();
    ScanWorkers& workers = ScanWorkers::Shared();
    const int shares = TraceShares(count, workers);
    const auto drawFixed = [&] {
        QPainter painter(&image);
        QtDC dc(painter);
        fixed.Draw(dc);
    };
    const auto paintPeer = [&](int peerShares) {
        QPainter painter(&image);
        PaintStrongPeer(painter, shown.doc.m_strStatus, values, count, workers, peerShares, peer);
    };
    InTurns(state,
            {
                {"first_ms",
                 [&] {
                     shown.doc.CompleteTrace(count);  // a new trace, as far as the view knows
                     shown.Paint(image);
                 },
                 true},
                {"repaint_ms", [&] { shown.Paint(image); }},
                {"peer_ms", [&] { paintPeer(shares); }, true},
                {"peer_one_thread_ms", [&] { paintPeer(1); }, true},
                {"classic_ms",
                 [&] {
                     QPainter painter(&image);
                     PaintClassicDecimation(painter, shown.doc.m_strStatus, values, count, classic);
                 },
                 true},
                {"draw_ms", drawFixed},
                {"floor_ms",
                 [&] {
                     benchmark::DoNotOptimize(SumOfValuesOnScanThreads(values, count, shares));
                     drawFixed();
                 },
                 true},
                {"floor_one_thread_ms",
                 [&] {
                     benchmark::DoNotOptimize(SumOfValues(values, count));
                     drawFixed();
                 },
                 true},
            });
    benchmark::DoNotOptimize(image.constBits());
    state.counters["points"] = count;
}

void RepaintsInTurns(benchmark::State& state, FillTrace fill) {
    constexpr std::array<int32_t, 3> kCounts = {10000, 4000000, 10000000};
    std::vector<std::unique_ptr<ShownTrace>> traces;
    for (const int32_t count : kCounts) traces.push_back(std::make_unique<ShownTrace>(fill, count));
    QImage image(640, 480, QImage::Format_RGB32);
    std::vector<Turn> tasks;
    for (size_t k = 0; k < kCounts.size(); ++k) {
        ShownTrace& shown = *traces[k];
        shown.Paint(image);  // the summary is made once, before the turns
        tasks.push_back({"repaint_" + std::to_string(kCounts[k]) + "_ms",
                         [&shown, &image] { shown.Paint(image); }});
    }
    InTurns(state, tasks);
    benchmark::DoNotOptimize(image.constBits());
}

void PaintEveryLine(benchmark::State& state, FillTrace fill) {
    const auto count = static_cast<int32_t>(state.range(0));
    ShownTrace shown(fill, count);
    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        EveryLineDC dc(painter, EveryLineDC::EndPixel::kPainted);
        DrawEveryPoint(shown.view, dc);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["points"] = count;
}

void RegisterAll() {
    struct Shape {
        const char* name;
        FillTrace fill;
    };
    const Shape shapes[] = {{"smooth", FillSmoothTrace},
                            {"noisy", FillNoisyTrace},
                            {"gappy", FillGappyTrace},
                            {"nanruns", FillNaNRunsTrace}};
    for (const Shape& shape : shapes) {
        const std::string suffix = std::string("/") + shape.name;
        for (const int64_t count : kTurnSizes) {
            auto* turns =
                benchmark::RegisterBenchmark(("Turns" + suffix).c_str(), PaintInTurns, shape.fill)
                    ->Arg(count)
                    ->Unit(benchmark::kMillisecond);
            // The longest traces take a good part of a second a turn.
            if (count > 4000000) turns->Iterations(9);
        }
        for (const int64_t count : {512, 10000, 100000, 1000000}) {
            benchmark::RegisterBenchmark(("EveryLine" + suffix).c_str(), PaintEveryLine, shape.fill)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("Repaints" + suffix).c_str(), RepaintsInTurns, shape.fill)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("scan kernel", ScanKernelName(ActiveScanKernel()));
    benchmark::AddCustomContext("scan threads", std::to_string(ScanWorkers::Shared().Threads()));
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
