#include "TracePicture.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "QtDC.h"
#include "View.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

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
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.save(&file, "PNG")) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

bool WritePdf(CView& view, const std::string& path, std::string& error) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    // One point per device unit, so the page holds the picture at its own size.
    QPdfWriter writer(&file);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(kWidth, kHeight), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error = "cannot write " + path;
        return false;
    }
    Draw(view, painter);
    painter.end();
    file.close();
    if (file.error() != QFileDevice::NoError) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}
