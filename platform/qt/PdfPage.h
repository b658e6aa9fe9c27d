// One page painted into a PDF file that is written whole or not at all. A PDF printer or writer
// onto a file reports success even when the disk filled up under it, so the page is made in
// memory and written with every step checked.
#ifndef SWEEPDEMO_PLATFORM_QT_PDFPAGE_H
#define SWEEPDEMO_PLATFORM_QT_PDFPAGE_H

#include <QPageLayout>
#include <QString>
#include <functional>
#include <string>

class QPainter;

// `paint` draws the page at `resolution` device units an inch; false, with the reason in `error`,
// when the file could not be written (an existing one then stays as it was).
bool WritePdfPage(const std::string& path, const QPageLayout& layout, int resolution,
                  const QString& title, const std::function<void(QPainter&)>& paint,
                  std::string& error);

#endif
