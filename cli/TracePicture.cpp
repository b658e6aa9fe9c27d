#include "TracePicture.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>

#include "PdfPage.h"
#include "QtDC.h"
#include "TraceGeometry.h"
#include "View.h"
#include "WholeFile.h"

namespace {

// The frame box's right and bottom edges lie on x = 640 and y = 480: the picture holds them.
constexpr int kWidth = plot::kDrawnWidth;
constexpr int kHeight = plot::kDrawnHeight;

void Draw(CView& view, QPainter& painter) {
    QtDC dc(painter);
    view.OnDraw(&dc);
}

}  // namespace

bool WritePng(CView& view, const std::string& path, std::string& error) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Draw(view, painter);
    }
    return WriteImagePng(image, "the picture", path, error);
}

bool WriteImagePng(const QImage& image, const char* what, const std::string& path,
                   std::string& error) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = "Cannot write " + path + ": " + what + " could not be encoded as PNG";
        return false;
    }
    return WriteWholeFile(path, std::string_view(png.constData(), static_cast<size_t>(png.size())),
                          error);
}

bool WritePdf(CView& view, const std::string& path, std::string& error) {
    // One point per device unit, so the page holds the picture at its own size.
    const QPageLayout layout(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point),
                             QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
    return WritePdfPage(
        path, layout, 72, QString(), [&view](QPainter& painter) { Draw(view, painter); }, error);
}
