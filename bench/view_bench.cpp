// Repainting the trace view on a 640 x 480 image, with the Qt drawing surface's merged lines and,
// as the baseline in the same run, with every line drawn on its own. Smooth traces are a carrier
// over a gentle floor; noisy ones a noise floor with a few carriers; gappy ones noisy with NaN.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "EverySegmentDC.h"
#include "QtDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"

namespace {

std::vector<double> SmoothTrace(int32_t count) {
    std::vector<double> values(static_cast<size_t>(count));
    const double width = count / 40.0;
    for (int32_t i = 0; i < count; ++i) {
        const double floor = -90.0 + 4.0 * std::sin(2.0 * std::numbers::pi * i / count);
        const double offset = (i - count / 2.0) / width;
        values[static_cast<size_t>(i)] = floor + 85.0 * std::exp(-offset * offset);
    }
    return values;
}

std::vector<double> NoisyTrace(int32_t count) {
    std::mt19937_64 random(1);
    std::normal_distribution<double> noise(0.0, 3.0);
    std::vector<double> values(static_cast<size_t>(count));
    for (double& v : values) v = -95.0 + noise(random);
    for (const double at : {0.1, 0.33, 0.5, 0.71, 0.9}) {
        values[static_cast<size_t>(at * count)] = -10.0 - 20.0 * at;
    }
    return values;
}

// The noisy trace with a lost point every 97: the pen lifts about ten thousand times per million.
std::vector<double> GappyTrace(int32_t count) {
    std::vector<double> values = NoisyTrace(count);
    for (size_t i = 0; i < values.size(); i += 97) values[i] = std::nan("");
    return values;
}

template <class DC>
void PaintView(benchmark::State& state, std::vector<double> (*makeTrace)(int32_t)) {
    const auto count = static_cast<int32_t>(state.range(0));
    CSweepDemoDoc doc;
    CSweepDemoView view;
    doc.AddView(&view);
    const std::vector<double> values = makeTrace(count);
    doc.m_pTrace = std::make_unique<double[]>(values.size());
    std::copy(values.begin(), values.end(), doc.m_pTrace.get());
    doc.m_nTracePoints = count;
    doc.m_bTraceValid = true;

    QImage image(640, 480, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        DC dc(painter);
        view.OnDraw(&dc);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["points"] = count;
    doc.RemoveView(&view);
}

void RegisterAll() {
    struct Shape {
        const char* name;
        std::vector<double> (*make)(int32_t);
    };
    const Shape shapes[] = {{"smooth", SmoothTrace}, {"noisy", NoisyTrace}, {"gappy", GappyTrace}};
    for (const Shape& shape : shapes) {
        for (const int64_t count : {512, 10000, 100000, 1000000, 4000000}) {
            const std::string suffix = std::string("/") + shape.name;
            benchmark::RegisterBenchmark(("Merged" + suffix).c_str(), PaintView<QtDC>, shape.make)
                ->Arg(count)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("EverySegment" + suffix).c_str(),
                                         PaintView<EverySegmentDC>, shape.make)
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
