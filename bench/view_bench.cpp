// Repainting the trace view on a 640 x 480 image, against two baselines in the same run:
// - Merged: the view through the Qt drawing surface, which merges the lines of each pixel column;
// - EveryLine: the same view with every line handed to QPainter on its own;
// - Floor: what no paint of the trace can avoid: one bare min/max pass over the values, plus the
//   fill, the two texts and QPainter drawing the already-reduced path (computed before timing).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <string>
#include <vector>

#include "EveryLineDC.h"
#include "Format.h"
#include "PathRecorderDC.h"
#include "QtDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "TraceShapes.h"

namespace {

using FillTrace = void (*)(double*, int32_t);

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

    CSweepDemoDoc doc;
    CSweepDemoView view;
};

template <class DC>
void PaintView(benchmark::State& state, FillTrace fill) {
    const auto count = static_cast<int32_t>(state.range(0));
    ShownTrace shown(fill, count);
    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        DC dc(painter);
        shown.view.OnDraw(&dc);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["points"] = count;
}

void PaintFloor(benchmark::State& state, FillTrace fill) {
    const auto count = static_cast<int32_t>(state.range(0));
    ShownTrace shown(fill, count);
    PathRecorderDC recorder;
    shown.view.OnDraw(&recorder);
    const std::vector<QLine> path = recorder.Lines();
    const double* values = shown.doc.m_pTrace.get();
    const std::string label = Format("Trace Min: %.2f dBm, Max %.2f dBm", -100.0, -10.0);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);

    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        QtDC dc(painter);
        dc.FillSolidRect(0, 0, 640, 480, RGB(255, 255, 255));
        dc.TextOut(10, 10, shown.doc.m_strStatus.c_str(),
                   static_cast<int>(shown.doc.m_strStatus.size()));
        double min = values[0];
        double max = values[0];
        for (int32_t i = 1; i < count; ++i) {
            min = std::min(min, values[i]);
            max = std::max(max, values[i]);
        }
        benchmark::DoNotOptimize(min);
        benchmark::DoNotOptimize(max);
        dc.TextOut(10, 40, label.c_str(), static_cast<int>(label.size()));
        painter.setPen(pen);
        painter.drawLines(path.data(), static_cast<int>(path.size()));
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["points"] = count;
}

void RegisterAll() {
    struct Shape {
        const char* name;
        FillTrace fill;
    };
    const Shape shapes[] = {
        {"smooth", FillSmoothTrace}, {"noisy", FillNoisyTrace}, {"gappy", FillGappyTrace}};
    for (const Shape& shape : shapes) {
        for (const int64_t count : {512, 10000, 100000, 1000000, 4000000}) {
            const std::string suffix = std::string("/") + shape.name;
            benchmark::RegisterBenchmark(("Merged" + suffix).c_str(), PaintView<QtDC>, shape.fill)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("EveryLine" + suffix).c_str(), PaintView<EveryLineDC>,
                                         shape.fill)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("Floor" + suffix).c_str(), PaintFloor, shape.fill)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
