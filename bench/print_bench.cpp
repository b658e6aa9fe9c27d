// Printing a 1,000,000-point noisy trace, through the program's printer and drawing surface
// (Merged) and, as the baseline in the same run, as a line through every point with each line
// drawn on its own (EveryLine):
// - Pdf: one page printed to a PDF file; the counter "bytes" is the file's size;
// - Preview: a print-preview page made afresh and repainted, as the preview window does when it
//   opens or zooms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QString>
#include <QTemporaryDir>

#include "EveryLineDC.h"
#include "EveryPointDrawing.h"
#include "PrintInfo.h"
#include "QtDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "TraceShapes.h"
#include "ViewPrinter.h"

namespace {

constexpr int32_t kPoints = 1000000;

struct ShownTrace {
    ShownTrace() {
        doc.AddView(&view);
        FillNoisyTrace(doc.BeginTrace(kPoints), kPoints);
        doc.CompleteTrace(kPoints);
    }
    ~ShownTrace() { doc.RemoveView(&view); }
    ShownTrace(const ShownTrace&) = delete;
    ShownTrace& operator=(const ShownTrace&) = delete;

    CSweepDemoDoc doc;
    CSweepDemoView view;
};

void PdfMerged(benchmark::State& state) {
    ShownTrace shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.pdf"));
    ViewPrinter printer;
    printer.SelectPrinter(path);
    for (auto _ : state) {
        CPrintInfo info;
        QString error;
        if (!printer.Print(shown.view, info, error)) state.SkipWithError("not printed");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(PdfMerged)->Name("Pdf/Merged")->Unit(benchmark::kMillisecond);

void PdfEveryLine(benchmark::State& state) {
    ShownTrace shown;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trace.pdf"));
    ViewPrinter printer;
    printer.SelectPrinter(path);
    for (auto _ : state) {
        QPainter painter(&printer.Printer());
        {
            EveryLineDC dc(painter, EveryLineDC::EndPixel::kPainted);
            DrawEveryPoint(shown.view, dc);
        }
        if (!painter.end()) state.SkipWithError("not printed");
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(PdfEveryLine)->Name("Pdf/EveryLine")->Unit(benchmark::kMillisecond);

// `draw` paints the view's page on the painter.
void Preview(benchmark::State& state, void (*draw)(CSweepDemoView& view, QPainter& painter)) {
    ShownTrace shown;
    ViewPrinter printer;
    QPrintPreviewWidget preview(&printer.Printer());
    QObject::connect(&preview, &QPrintPreviewWidget::paintRequested,
                     [&shown, draw](QPrinter* page) {
                         QPainter painter(page);
                         draw(shown.view, painter);
                     });
    preview.resize(800, 1000);
    preview.show();
    QImage image(preview.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        preview.updatePreview();
        preview.render(&image);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK_CAPTURE(Preview, Merged,
                  [](CSweepDemoView& view, QPainter& painter) {
                      QtDC dc(painter);
                      view.OnDraw(&dc);
                  })
    ->Name("Preview/Merged")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Preview, EveryLine,
                  [](CSweepDemoView& view, QPainter& painter) {
                      EveryLineDC dc(painter, EveryLineDC::EndPixel::kPainted);
                      DrawEveryPoint(view, dc);
                  })
    ->Name("Preview/EveryLine")
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
