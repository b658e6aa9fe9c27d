// Images for pixel tests: grey to start with, so that every painted pixel shows.
#ifndef SWEEPDEMO_TESTS_PIXELIMAGE_H
#define SWEEPDEMO_TESTS_PIXELIMAGE_H

#include <QColor>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <string>

inline QImage GreyImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
}

// Of the format, and painters on it kept within the system clip (none when it is empty).
inline QImage GreyImage(int width, int height, QImage::Format format, const QRegion& systemClip) {
    QImage image(width, height, format);
    image.fill(QColor(128, 128, 128));
    image.paintEngine()->setSystemClip(systemClip);
    return image;
}

// The image as a painter clipped to `kept` would have left it: grey outside that rectangle.
inline QImage KeptWithin(const QImage& image, const QRect& kept) {
    QImage clipped = GreyImage(image.width(), image.height(), image.format(), QRegion());
    {
        QPainter painter(&clipped);
        painter.drawImage(kept.topLeft(), image.copy(kept));
    }
    return clipped;
}

inline bool IsBlack(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0, 0, 0);
}
inline bool IsWhite(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(255, 255, 255);
}
inline bool IsGrey(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(128, 128, 128);
}

// "identical", or where and how two images of one size first differ.
inline std::string FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return "first differ at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        }
    }
    return "identical";
}

#endif
