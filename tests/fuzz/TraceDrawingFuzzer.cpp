// The view's geometry and the Qt drawing surface on any trace a library could leave: every
// position lies in the frame box, nothing is drawn left of it on a 640 x 480 image, and the
// drawing has no undefined behaviour.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "BoxCheckingDC.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "FuzzTarget.h"
#include "QtDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "TraceGeometry.h"
#include "TraceSummary.h"

namespace {

constexpr int32_t kMaxPoints = 20000;
constexpr double kPalette[] = {
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    0.0,
    -0.0,
    1.0,
    -1.0,
    -100.0,
    1e300,
    -1e300,
    2147483647.0,
    -2147483648.0,
};
constexpr uint32_t kPaletteSize = sizeof kPalette / sizeof kPalette[0];

// Either raw 64-bit patterns, or palette entries one byte each, so that a short input can
// still make a long trace of extreme values.
void FillTrace(FuzzInput& input, double* values, int32_t count, bool fromPalette) {
    for (int32_t k = 0; k < count; ++k) {
        values[k] = fromPalette ? kPalette[input.Byte() % kPaletteSize] : input.Double();
    }
}

void CheckGeometry(const double* values, int32_t count) {
    TraceSummary summary;
    SummarizeTrace(values, count, summary);
    // The columns go left to right, their spans top to bottom within the plot, apart.
    int previousX = -1;
    for (const TraceColumn& column : summary.columns) {
        FUZZ_CHECK(column.x > previousX && column.firstSpan <= column.endSpan);
        previousX = column.x;
        int previousBottom = plot::kBoxTop - 1;
        for (uint32_t k = column.firstSpan; k < column.endSpan; ++k) {
            const RowSpan& span = summary.spans[k];
            FUZZ_CHECK(span.top > previousBottom + 1 && span.top <= span.bottom);
            FUZZ_CHECK(span.top > plot::kBoxTop && span.bottom < plot::kBoxBottom);
            previousBottom = span.bottom;
        }
    }
    const TraceExtremes extremes = summary.extremes;
    if (extremes.found) FUZZ_CHECK(std::isfinite(extremes.min) && extremes.min <= extremes.max);
    const TraceGeometry geometry(count, extremes);
    for (int32_t k = 0; k < count; ++k) {
        const int x = geometry.X(k);
        FUZZ_CHECK(x >= 10 && x < 639);
        if (!std::isfinite(values[k])) continue;
        const int y = geometry.Y(values[k]);
        FUZZ_CHECK(y >= 80 && y <= 479);
    }
}

// Nothing but white left of the frame box, below the two text lines.
void CheckLeftMargin(const QImage& image) {
    for (int y = plot::kBoxTop + 1; y < plot::kPictureHeight; ++y) {
        for (int x = 0; x < plot::kBoxLeft; ++x)
            FUZZ_CHECK(image.pixel(x, y) == qRgb(255, 255, 255));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Text needs the application's fonts; it lives as long as the process.
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    static_cast<void>(app);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const bool fromPalette = input.Flag();
    const int32_t kind = input.Int32();
    const size_t perPoint = fromPalette ? 1 : 8;
    const auto count =
        static_cast<int32_t>(std::min<size_t>(input.Remaining() / perPoint, kMaxPoints));

    CSweepDemoDoc doc;
    CSweepDemoView view;
    doc.AddView(&view);
    double* values = doc.BeginTrace(count);
    FillTrace(input, values, count, fromPalette);
    doc.CompleteTrace(count);
    doc.m_nTraceKind = kind;
    if (count > 0) CheckGeometry(values, count);

    QImage image(plot::kPictureWidth, plot::kPictureHeight, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        QtDC dc(painter);
        BoxCheckingDC checked(&dc);
        view.OnDraw(&checked);
    }
    CheckLeftMargin(image);
    doc.RemoveView(&view);
    return 0;
}
