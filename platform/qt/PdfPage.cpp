/*
 * Paints the page into a byte array and passes the finished bytes to WriteWholeFile, so the path
 * is untouched while painting can still fail.
 */
#include "PdfPage.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include "WholeFile.h"

bool WritePdfPage(const std::string& path, const QPageLayout& layout, int resolution,
                  const QString& title, const std::function<void(QPainter&)>& paint,
                  std::string& error) {
    QByteArray pdf;
    {
        // Buffer and writer live in this inner scope because both must be finished with the array
        // before it is read below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(resolution);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "Cannot write " + path + ": the PDF page could not be started";
            return false;
        }
        paint(painter);
        painter.end();
    }
    return WriteWholeFile(path, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())),
                          error);
}
