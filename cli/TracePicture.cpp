#include "TracePicture.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cerrno>
#include <cstring>

#include "QtDC.h"
#include "TraceGeometry.h"
#include "View.h"

namespace {

// The frame box's right and bottom edges lie on x = 640 and y = 480: the picture holds them.
constexpr int kWidth = plot::kBoxRight + 1;
constexpr int kHeight = plot::kBoxBottom + 1;

// Opens the file by the bytes of its name: as a QString, a name that is not valid UTF-8 would
// name another file.
bool OpenForWriting(QFile& file, const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) return true;
    error = "cannot write " + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
}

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
    QFile file;
    if (!OpenForWriting(file, path, error)) return false;
    if (!image.save(&file, "PNG")) {
        error = "cannot write " + path + ": " + file.errorString().toStdString();
        return false;
    }
    return true;
}

bool WritePdf(CView& view, const std::string& path, std::string& error) {
    QFile file;
    if (!OpenForWriting(file, path, error)) return false;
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
