// Whether the Qt drawing surface says its units are pixels, and the pixels it says a line lights;
// and the view's picture, drawn as the lit rows of each column where the units are pixels, against
// a line through every point on each kind of raster device.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EveryLineDC.h"
#include "EveryPointDrawing.h"
#include "ImagePixels.h"
#include "PixelImage.h"
#include "QtDC.h"
#include "ViewFixture.h"

namespace {

TEST(QtDCSurface, PaintsPixelsOnlyWhereAUnitIsAPixel) {
    QImage image(64, 64, QImage::Format_RGB32);
    QImage rgb16(64, 64, QImage::Format_RGB16);
    // Each row holds a name, the device, what is done to the painter and the expected answer. A
    // shift by (7, -3) still puts each unit on one pixel; half a pixel puts it across two, and a
    // scale of 2 makes it two pixels wide.
    const std::vector<std::tuple<const char*, QImage*, std::function<void(QPainter&)>, bool>>
        cases = {
            {"an image", &image, [](QPainter&) {}, true},
            {"an RGB16 image", &rgb16, [](QPainter&) {}, true},
            {"shifted by whole pixels", &image, [](QPainter& p) { p.translate(7, -3); }, true},
            {"half a pixel shift", &image, [](QPainter& p) { p.translate(0.5, 0); }, false},
            {"scaled", &image, [](QPainter& p) { p.scale(2, 2); }, false},
        };
    for (const auto& [name, device, setUp, pixels] : cases) {
        QPainter painter(device);
        // The transform has to be in place before the surface is made, as a surface may look at
        // its painter right then.
        setUp(painter);
        const QtDC dc(painter);
        EXPECT_EQ(dc.PaintsPixels(), pixels) << name;
    }
    // A picture and a PDF page keep drawing commands rather than pixels, so no unit of theirs is a
    // pixel even without a transform.
    QPicture picture;
    QPainter recorder(&picture);
    EXPECT_FALSE(QtDC(recorder).PaintsPixels()) << "a recorded picture";
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    QPainter page(&writer);
    EXPECT_FALSE(QtDC(page).PaintsPixels()) << "a PDF page";
}

TEST(QtDCSurface, TellsThePixelsOfALineAsQtsPenLightsThem) {
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    const QtDC dc(painter);
    // Both kinds of rectangle include their right and bottom pixels, so the edges compare
    // directly. A run that is not there is an empty QRect on one side and a right edge left of the
    // left one on the other.
    const auto same = [](const PixelRect& pixels, const QRect& rect) {
        if (rect.isEmpty()) return pixels.right < pixels.left;
        return pixels.left == rect.left() && pixels.top == rect.top() &&
               pixels.right == rect.right() && pixels.bottom == rect.bottom();
    };
    // The lines stay in one column, cross to the next one downwards or upwards, lie on one row, or
    // step diagonally. The last crosses from column 5 to 9, too many for two runs.
    for (const QLine& line : {QLine(5, 5, 5, 30), QLine(5, 5, 6, 30), QLine(6, 40, 5, 3),
                              QLine(5, 9, 6, 9), QLine(5, 9, 6, 10), QLine(5, 5, 9, 30)}) {
        const StrokeRuns runs = QtStrokeRuns(line);
        const CDC::LineRects rects = dc.LinePixels(line.x1(), line.y1(), line.x2(), line.y2());
        EXPECT_TRUE(same(rects.first, runs.first) && same(rects.second, runs.second))
            << line.x1() << "," << line.y1() << " to " << line.x2() << "," << line.y2();
    }
    // Asked again without QtStrokeRuns, because the loop would also pass if both sides named the
    // same wrong run.
    const CDC::LineRects none = dc.LinePixels(5, 5, 9, 30);
    EXPECT_LT(none.first.right, none.first.left) << "a line of no one or two runs";
}

// A noisy trace with runs of NaN, steep steps between columns and a long gap.
std::vector<double> GappyTrace(size_t count) {
    // The fixed seed gives the same trace on each run, so a difference in pixels can be
    // reproduced.
    std::mt19937_64 random(11);
    std::normal_distribution<double> noise(-90.0, 4.0);
    std::vector<double> values(count);
    for (size_t i = 0; i < count; ++i) {
        // One block of 700 values in five is raised by 40: indices 0 to 699, then 3500 to 4199 and
        // so on. This makes the steep steps.
        values[i] = noise(random) + ((i / 700) % 5 == 0 ? 40.0 : 0.0);
        if (random() % 90 == 0) {
            for (size_t k = 0; k < random() % 30 && i < count; ++k, ++i) {
                values[i] = std::numeric_limits<double>::quiet_NaN();
            }
        }
    }
    // The long gap is made of infinities rather than NaN, so both kinds of non-finite value are
    // drawn. For 700 values it covers indices 233 to 260.
    for (size_t i = count / 3; i < count / 3 + count / 25; ++i) {
        values[i] = std::numeric_limits<double>::infinity();
    }
    return values;
}

struct Device {
    const char* name;
    QImage::Format format;
    QPoint shift;  // of the painter
    QRegion systemClip;
    std::optional<QRect> ownClip;  // of the painter, before its shift
};

TEST(QtDCSurface, TheViewPaintsAsEveryLineOnEveryRasterDevice) {
    ViewFixture shown;
    // The rectangles overlap, and their union is not a rectangle itself, so a clip reduced to its
    // bounding box would paint too much.
    const QRegion twoRects = QRegion(100, 90, 200, 300) + QRegion(250, 200, 300, 250);
    const std::vector<Device> devices = {
        {"RGB32", QImage::Format_RGB32, {}, {}, {}},
        {"RGB16", QImage::Format_RGB16, {}, {}, {}},
        {"shifted by whole pixels", QImage::Format_RGB32, {7, 13}, {}, {}},
        {"system clip, shifted", QImage::Format_RGB32, {-4, 9}, twoRects, {}},
        {"own clip", QImage::Format_RGB32, {}, {}, QRect(150, 120, 300, 250)},
    };
    // The frame box encloses 630 columns, so these counts come to about 1, 79 and 635 values a
    // column.
    for (const size_t count : {700u, 50000u, 400000u}) {
        shown.SetTrace(GappyTrace(count));
        for (const Device& device : devices) {
            const std::string what = std::string(device.name) + ", " + std::to_string(count);
            QImage direct = GreyImage(660, 500, device.format, device.systemClip);
            {
                QPainter painter(&direct);
                painter.translate(device.shift);
                // The clip is set after the shift and so moves with it, which is why the reference
                // below is cut with the translated rectangle.
                if (device.ownClip) painter.setClipRect(*device.ownClip);
                QtDC dc(painter);
                // If the surface did not count as pixels, the view would not draw by lit rows and
                // the comparison would miss what it is for.
                ASSERT_TRUE(dc.PaintsPixels()) << what;
                shown.view.OnDraw(&dc);
            }
            QImage reference = GreyImage(660, 500, device.format, device.systemClip);
            {
                QPainter painter(&reference);
                painter.translate(device.shift);
                EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
                DrawEveryPoint(shown.view, dc);
            }
            if (device.ownClip) {
                // The reference is drawn without the painter's own clip and cut afterwards, so its
                // lines do not depend on how that clip is handled.
                reference = KeptWithin(reference, device.ownClip->translated(device.shift));
            }
            EXPECT_TRUE(direct == reference) << what << ": " << FirstDifference(direct, reference);
        }
    }
}

}  // namespace
