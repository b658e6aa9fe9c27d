#include "PrintedPage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>

#include "SweepDemoDoc.h"

namespace {

bool IsDark(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           image.pixelColor(x, y).value() < 128;
}

// Some dark pixel within `radius` of (x, y).
bool DarkNear(const QImage& image, int x, int y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (IsDark(image, x + dx, y + dy)) return true;
        }
    }
    return false;
}

// The top left corner of the box: the start of the first dark run over 600 pixels long.
QPoint BoxCorner(const QImage& page) {
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run = IsDark(page, x, y) ? run + 1 : 0;
            if (run > 600) return {x - run + 1, y};
        }
    }
    return {-1, -1};
}

}  // namespace

void GiveTheFourPointSpectrum(CSweepDemoDoc& doc) {
    double* trace = doc.BeginTrace(4);
    const double values[] = {-100, -50, -75, -100};
    std::copy(std::begin(values), std::end(values), trace);
    doc.CompleteTrace(4);
    doc.m_nTraceKind = TRACE_SPECTRUM;
}

bool SaveTheFourPointSpectrum(const std::string& path) {
    CSweepDemoDoc saved;
    GiveTheFourPointSpectrum(saved);
    saved.m_traceSource.command = "slow";
    saved.m_traceAxis = TraceAxis::Sweep(315e6, 100e3, 4);
    std::string error;
    const bool written = saved.OnSaveDocument(path, error);
    EXPECT_TRUE(written) << error;
    return written;
}

QImage RenderPdfPage(const QString& pdf, const QString& pngBase) {
    QProcess render;
    render.start(PDFTOPPM, {"-r", "96", "-png", "-singlefile", pdf, pngBase});
    if (!render.waitForFinished(30000) || render.exitCode() != 0) {
        ADD_FAILURE() << "pdftoppm failed on " << pdf.toStdString() << ": "
                      << render.readAllStandardError().toStdString();
        return {};
    }
    const QImage page(pngBase + ".png");
    EXPECT_FALSE(page.isNull()) << "pdftoppm left no picture";
    return page;
}

QString PdfTitle(const QString& pdf) {
    QProcess info;
    info.start(QFileInfo(PDFTOPPM).dir().filePath(QStringLiteral("pdfinfo")), {pdf});
    if (!info.waitForFinished(30000) || info.exitCode() != 0) {
        ADD_FAILURE() << "pdfinfo failed on " << pdf.toStdString() << ": "
                      << info.readAllStandardError().toStdString();
        return {};
    }
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
        if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
    }
    return {};
}

void ExpectTheFrameBoxAndTheTrace(const QImage& page) {
    // The printer draws at 96 device units an inch: one unit is one pixel of the rendering.
    const QPoint corner = BoxCorner(page);
    ASSERT_GE(corner.y(), 0) << "no frame box on the page";
    // Along the edges with a pixel's leeway: a page that went through the print system may
    // have its lines rasterised a pixel apart.
    int width = 0;
    while (DarkNear(page, corner.x() + width, corner.y(), 1)) ++width;
    int height = 0;
    while (DarkNear(page, corner.x(), corner.y() + height, 1)) ++height;
    EXPECT_NEAR(width, 632, 2);   // x from 9 to 640
    EXPECT_NEAR(height, 402, 2);  // y from 79 to 480

    // The picture's origin lies 9 units left of and 79 above the box's corner.
    const int x0 = corner.x() - 9, y0 = corner.y() - 79;
    EXPECT_TRUE(DarkNear(page, x0 + 88, y0 + 280, 2)) << "first segment";
    EXPECT_TRUE(DarkNear(page, x0 + 245, y0 + 179, 2)) << "second segment";
    EXPECT_TRUE(DarkNear(page, x0 + 402, y0 + 379, 2)) << "third segment";
    EXPECT_FALSE(DarkNear(page, x0 + 560, y0 + 200, 5)) << "nothing right of the trace";
}

void ExpectTheInstructionsScreen(const QImage& page) {
    EXPECT_EQ(BoxCorner(page).y(), -1) << "a frame box on the page of a document without a trace";
    int dark = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) dark += IsDark(page, x, y);
    }
    EXPECT_GT(dark, 200) << "no text on the page";
}
