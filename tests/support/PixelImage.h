// Images for pixel tests: grey to start with, so that every painted pixel shows.
#ifndef SWEEPDEMO_TESTS_PIXELIMAGE_H
#define SWEEPDEMO_TESTS_PIXELIMAGE_H

#include <QColor>
#include <QImage>
#include <string>

inline QImage GreyImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    return image;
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
