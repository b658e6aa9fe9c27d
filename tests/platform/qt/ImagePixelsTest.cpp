// Lines written straight into an image's pixels: the runs Qt's pen draws, line by line against the
// painter, and whole drawings against the reference on every kind of device the Qt surface meets
// (image formats, shifted and clipped painters, a widget's backing store).
#include <gtest/gtest.h>

#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QTest>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EveryLineDC.h"
#include "ImagePixels.h"
#include "PixelImage.h"
#include "QtDC.h"
#include "ViewFixture.h"

namespace {

QPen ClosedLinePen() {
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// Whether the pixels Qt paints for the line are just those of its runs.
std::string CompareRunsWithQt(QImage& image, const QLine& line) {
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setPen(ClosedLinePen());
        painter.drawLines(&line, 1);
    }
    const StrokeRuns runs = QtStrokeRuns(line);
    if (runs.first.isEmpty()) return "no runs";
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inRuns = runs.first.contains(x, y) || runs.second.contains(x, y);
            if (IsBlack(image, x, y) != inRuns) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")" +
                       (inRuns ? " not painted" : " painted");
            }
        }
    }
    return "";
}

TEST(QtStrokeRuns, EveryUnitStepLineIsThePixelsQtPaints) {
    // A strip three pixels across, as long as the longest such line, along either axis.
    constexpr int kLength = kLongestUnitStep + 4;
    QImage tall(3, 2 * kLength + 1, QImage::Format_RGB32);
    QImage wide(2 * kLength + 1, 3, QImage::Format_RGB32);
    for (int k = 1; k <= kLongestUnitStep; ++k) {
        for (const int major : {-k, k}) {
            for (const int minor : {-1, 1}) {
                const QLine down(1, kLength, 1 + minor, kLength + major);
                const QLine across(kLength, 1, kLength + major, 1 + minor);
                std::string fault = CompareRunsWithQt(tall, down);
                ASSERT_EQ(fault, "")
                    << "line (1, " << kLength << ") to (" << down.x2() << ", " << down.y2() << ")";
                fault = CompareRunsWithQt(wide, across);
                ASSERT_EQ(fault, "") << "line (" << kLength << ", 1) to (" << across.x2() << ", "
                                     << across.y2() << ")";
            }
        }
    }
}

TEST(QtStrokeRuns, RowsColumnsAndDotsAreOneRun) {
    QImage image(40, 40, QImage::Format_RGB32);
    for (const QLine& line : {QLine(5, 5, 30, 5), QLine(30, 7, 5, 7), QLine(9, 2, 9, 35),
                              QLine(11, 35, 11, 2), QLine(20, 20, 20, 20)}) {
        EXPECT_EQ(CompareRunsWithQt(image, line), "") << line.x1() << "," << line.y1();
        EXPECT_TRUE(QtStrokeRuns(line).second.isEmpty());
    }
}

TEST(QtStrokeRuns, OtherLinesHaveNone) {
    for (const QLine& line : {QLine(0, 0, 2, 5), QLine(0, 0, 3, 3), QLine(4, 0, 0, 2),
                              QLine(0, 0, 1, kLongestUnitStep + 1)}) {
        const StrokeRuns runs = QtStrokeRuns(line);
        EXPECT_TRUE(runs.first.isEmpty() && runs.second.isEmpty()) << line.x2() << "," << line.y2();
    }
}

// Paths back and forth over the whole image and past its edges, with pen lifts: rows, columns,
// unit steps and every other slope; shifted by `shift`.
void DrawRandomPaths(CDC& dc, QPoint shift) {
    constexpr int kWidth = 150;
    constexpr int kHeight = 120;
    std::mt19937_64 random(7);
    for (int path = 0; path < 40; ++path) {
        int x = static_cast<int>(random() % (kWidth + 6)) - 3;
        int y = static_cast<int>(random() % (kHeight + 6)) - 3;
        dc.MoveTo(x + shift.x(), y + shift.y());
        for (int step = 0; step < 30; ++step) {
            const int kind = static_cast<int>(random() % 4);
            const int along = static_cast<int>(random() % 61) - 30;
            int aside = static_cast<int>(random() % 21) - 10;
            if (kind == 0) aside = 0;
            if (kind == 1) aside = random() % 2 ? 1 : -1;
            if (random() % 2) {
                x += along;
                y += aside;
            } else {
                x += aside;
                y += along;
            }
            dc.LineTo(x + shift.x(), y + shift.y());
        }
    }
}

struct Device {
    const char* name;
    QImage::Format format;
    QPoint shift;  // of the painter
    QRegion systemClip;
    std::optional<QRect> ownClip;  // of the painter, before its shift
    bool written;                  // whether the lines go straight into the pixels
};

TEST(ImagePixels, EveryDevicePaintsAsTheReference) {
    const QRegion twoRects = QRegion(20, 10, 70, 50) + QRegion(60, 50, 70, 60);
    const std::vector<Device> devices = {
        {"RGB32", QImage::Format_RGB32, {}, {}, {}, true},
        {"ARGB32", QImage::Format_ARGB32, {}, {}, {}, true},
        {"premultiplied ARGB32", QImage::Format_ARGB32_Premultiplied, {}, {}, {}, true},
        {"RGB16", QImage::Format_RGB16, {}, {}, {}, false},
        {"shifted by whole pixels", QImage::Format_RGB32, {7, -3}, {}, {}, true},
        {"system clip", QImage::Format_RGB32, {}, twoRects, {}, true},
        {"system clip, shifted", QImage::Format_RGB32, {-4, 9}, twoRects, {}, true},
        {"own clip", QImage::Format_RGB32, {}, {}, QRect(15, 12, 80, 70), false},
    };
    for (const Device& device : devices) {
        QImage direct = GreyImage(150, 120, device.format, device.systemClip);
        bool written = false;
        {
            QPainter painter(&direct);
            painter.translate(device.shift);
            if (device.ownClip) painter.setClipRect(*device.ownClip);
            written = ImagePixels::Of(painter, Qt::black).has_value();
            QtDC dc(painter);
            DrawRandomPaths(dc, {});
        }
        // The reference draws in device units, and keeps within the painter's own clip.
        QImage reference = GreyImage(150, 120, device.format, device.systemClip);
        {
            QPainter painter(&reference);
            EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
            DrawRandomPaths(dc, device.shift);
        }
        if (device.ownClip) {
            reference = KeptWithin(reference, device.ownClip->translated(device.shift));
        }
        EXPECT_EQ(written, device.written) << device.name;
        EXPECT_TRUE(direct == reference)
            << device.name << ": " << FirstDifference(direct, reference);
    }
}

TEST(ImagePixels, LeavesToQtWhatItCannotWriteAsQtWould) {
    QImage image(64, 64, QImage::Format_RGB32);
    const std::vector<std::pair<const char*, std::function<void(QPainter&)>>> painters = {
        {"half a pixel shift", [](QPainter& painter) { painter.translate(0.5, 0); }},
        {"scaled", [](QPainter& painter) { painter.scale(2, 2); }},
        {"half opaque", [](QPainter& painter) { painter.setOpacity(0.5); }},
        {"another composition",
         [](QPainter& painter) { painter.setCompositionMode(QPainter::CompositionMode_Xor); }},
    };
    for (const auto& [name, setUp] : painters) {
        QPainter painter(&image);
        setUp(painter);
        EXPECT_FALSE(ImagePixels::Of(painter, Qt::black).has_value()) << name;
    }
    QPainter painter(&image);
    EXPECT_FALSE(ImagePixels::Of(painter, QColor(0, 0, 0, 128)).has_value()) << "translucent";
    QPicture picture;
    QPainter recorder(&picture);
    EXPECT_FALSE(ImagePixels::Of(recorder, Qt::black).has_value()) << "a recorded picture";
}

// A widget painting the trace view on top of a sibling, smaller than the picture, as the main
// window's view paints into the window's backing store; it keeps a copy of the whole store.
class PictureWidget : public QWidget {
public:
    PictureWidget(ViewFixture& shown, QWidget* parent) : QWidget(parent), m_shown(shown) {}
    bool m_everySegment = false;
    QImage m_store;
    bool m_written = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_written = ImagePixels::Of(painter, Qt::black).has_value();
        if (m_everySegment) {
            EveryLineDC dc(painter, EveryLineDC::EndPixel::kLeftOut);
            m_shown.view.OnDraw(&dc);
        } else {
            QtDC dc(painter);
            m_shown.view.OnDraw(&dc);
        }
        m_store = static_cast<QImage*>(painter.paintEngine()->paintDevice())->copy();
    }

private:
    ViewFixture& m_shown;
};

TEST(ImagePixels, WidgetPaintsAsTheReferenceWithinItsExposedRegion) {
    ViewFixture shown;
    shown.SetTrace(std::vector<double>{-100, -20, -60, -90, -30, -80, -50, -10});
    QWidget window;
    window.resize(420, 330);
    QWidget sibling(&window);
    sibling.setGeometry(0, 0, 420, 30);
    sibling.setAutoFillBackground(true);
    sibling.setPalette(QPalette(Qt::red));
    PictureWidget picture(shown, &window);
    picture.setGeometry(5, 30, 400, 290);  // the picture runs past its right and bottom edges
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const std::vector<double> before = {-50, -90, -10, -70, -40, -100, -20, -60};
    const std::vector<double> after = {-100, -20, -60, -90, -30, -80, -50, -10};
    for (const QRect& exposed : {picture.rect(), QRect(150, 120, 90, 70)}) {
        // The same picture underneath, then the region painted through each surface.
        std::array<QImage, 2> stores;
        for (const bool everySegment : {false, true}) {
            shown.SetTrace(before);
            picture.m_everySegment = true;
            window.repaint();  // the whole store, the parts around the picture too
            shown.SetTrace(after);
            picture.m_everySegment = everySegment;
            picture.repaint(exposed);
            if (!everySegment) {
                EXPECT_TRUE(picture.m_written) << "a store of 32-bit pixels";
            }
            stores[everySegment ? 1 : 0] = picture.m_store;
        }
        ASSERT_FALSE(stores[0].isNull());
        EXPECT_TRUE(stores[0] == stores[1]) << FirstDifference(stores[0], stores[1]);
    }
}

}  // namespace
