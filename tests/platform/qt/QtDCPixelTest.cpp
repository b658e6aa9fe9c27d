// The Qt drawing surface on an image, pixel by pixel: fills, the frame box, where lines start
// and end, and where text goes.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <limits>
#include <vector>

#include "PixelImage.h"
#include "QtDC.h"
#include "ViewFixture.h"

namespace {

// The image is larger than the fill, so both sides of the right and bottom borders can be read:
// column 639 and row 479 are the last ones filled, 640 and 480 the first ones left grey.
TEST(QtDCPixels, FillsExactlyTheRectangle) {
    QImage image = GreyImage(700, 500);
    {
        QPainter painter(&image);
        QtDC dc(painter);
        dc.FillSolidRect(0, 0, 640, 480, RGB(255, 255, 255));
    }
    EXPECT_TRUE(IsWhite(image, 0, 0));
    EXPECT_TRUE(IsWhite(image, 639, 479));
    EXPECT_TRUE(IsGrey(image, 640, 0));
    EXPECT_TRUE(IsGrey(image, 0, 480));
}

TEST(QtDCPixels, ViewDrawsTheFrameBoxOnItsEdgePixels) {
    ViewFixture f;
    // The value -100 lands on row 479 and -50 on row 80; -75 lies halfway, at 279.5, and lands on
    // 279. The four vertices are 157 columns apart.
    f.SetTrace({-100, -50, -75, -100});
    QImage image = GreyImage(660, 500);
    {
        QPainter painter(&image);
        QtDC dc(painter);
        f.view.OnDraw(&dc);
    }
    // Both loops take in the corners, so each corner pixel is checked as part of two edges. ASSERT
    // stops at the first bad pixel instead of reporting hundreds of them.
    for (int x = 9; x <= 640; ++x) {
        ASSERT_TRUE(IsBlack(image, x, 79)) << "top edge at x " << x;
        ASSERT_TRUE(IsBlack(image, x, 480)) << "bottom edge at x " << x;
    }
    for (int y = 79; y <= 480; ++y) {
        ASSERT_TRUE(IsBlack(image, 9, y)) << "left edge at y " << y;
        ASSERT_TRUE(IsBlack(image, 640, y)) << "right edge at y " << y;
    }
    // Nothing beyond the corners; the white picture ends before the box's right and bottom edges.
    EXPECT_TRUE(IsWhite(image, 8, 79));
    EXPECT_TRUE(IsWhite(image, 9, 78));
    EXPECT_TRUE(IsGrey(image, 641, 79));
    // This pixel is in the right edge's column, one row above the corner. Grey shows that the edge
    // does not overshoot and also that the white fill ends before column 640.
    EXPECT_TRUE(IsGrey(image, 640, 78));
    EXPECT_TRUE(IsGrey(image, 9, 481));
    EXPECT_TRUE(IsGrey(image, 641, 480));
    EXPECT_TRUE(IsWhite(image, 10, 81));
    // The polyline's vertices: (10, 479), (167, 80), (324, 279) start lines, (481, 479) ends one.
    EXPECT_TRUE(IsBlack(image, 10, 479));
    EXPECT_TRUE(IsBlack(image, 167, 80));
    EXPECT_TRUE(IsBlack(image, 324, 279));
    // The end vertex lies inside the white picture and off the box, whose bottom edge is row 480,
    // so white here means the line's end was left out.
    EXPECT_TRUE(IsWhite(image, 481, 479));
    // The last line goes 157 columns right over 200 rows down, so one row above its end x is 481 -
    // 0.785, about 480.2, which is pixel 480.
    EXPECT_TRUE(IsBlack(image, 480, 478));
}

TEST(QtDCPixels, LinePaintsItsStartAndNotItsEndInEveryDirection) {
    const int directions[][2] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                 {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
    for (const auto& d : directions) {
        // At length 1 the start is also the pixel next to the end, so exactly one pixel must be
        // lit. With length 10 the line still stays well within the image, between 22 and 42.
        for (const int length : {1, 2, 10}) {
            QImage image = GreyImage(64, 64);
            {
                // The surface is declared after the painter and so destroyed before it. Lines it
                // still holds must reach the image by then, as nothing else here asks for them,
                // and the image is read after both are gone.
                QPainter painter(&image);
                QtDC dc(painter);
                dc.MoveTo(32, 32);
                dc.LineTo(32 + length * d[0], 32 + length * d[1]);
            }
            const std::string where = "direction (" + std::to_string(d[0]) + ", " +
                                      std::to_string(d[1]) + ") length " + std::to_string(length);
            // Counting over the whole image catches stray pixels anywhere. The count equals the
            // length for slanted lines too, because at 45 degrees each step lights one pixel.
            int painted = 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) painted += IsBlack(image, x, y) ? 1 : 0;
            }
            EXPECT_TRUE(IsBlack(image, 32, 32)) << where << ": start";
            EXPECT_TRUE(IsGrey(image, 32 + length * d[0], 32 + length * d[1])) << where << ": end";
            EXPECT_TRUE(IsBlack(image, 32 + (length - 1) * d[0], 32 + (length - 1) * d[1]))
                << where << ": next to the end";
            EXPECT_EQ(painted, length) << where;
        }
    }
}

TEST(QtDCPixels, JoinedLinesPaintEveryJoinAndOnlyTheLastEndStaysUnpainted) {
    // Up, then left, then down again: each join is the start of the next line.
    QImage image = GreyImage(64, 64);
    {
        QPainter painter(&image);
        QtDC dc(painter);
        dc.MoveTo(40, 40);
        dc.LineTo(40, 20);
        dc.LineTo(20, 20);
        dc.LineTo(20, 30);
    }
    EXPECT_TRUE(IsBlack(image, 40, 40));
    // The first line leaves (40, 20) out as its end; it is black because the second line starts
    // there. The same holds for (20, 20), while no line starts at (20, 30).
    EXPECT_TRUE(IsBlack(image, 40, 20));
    EXPECT_TRUE(IsBlack(image, 20, 20));
    EXPECT_TRUE(IsBlack(image, 20, 29));
    EXPECT_TRUE(IsGrey(image, 20, 30));
}

TEST(QtDCPixels, LinesAreDrawnBeforeALaterFill) {
    QImage image = GreyImage(64, 64);
    {
        QPainter painter(&image);
        QtDC dc(painter);
        dc.MoveTo(10, 10);
        dc.LineTo(50, 10);
        // The fill covers rows 0 to 19 and so the first line on row 10. A line still waiting in
        // the batch has to be painted before the fill, or it would show on top of it.
        dc.FillSolidRect(0, 0, 64, 20, RGB(255, 255, 255));
        // There is no MoveTo here: the fill must leave the current position at (50, 10), the end
        // of the line before it.
        dc.LineTo(50, 50);
    }
    EXPECT_TRUE(IsWhite(image, 30, 10)) << "the first line lies under the fill";
    EXPECT_TRUE(IsWhite(image, 49, 10)) << "even next to its end";
    EXPECT_TRUE(IsBlack(image, 50, 10)) << "the second line starts at the current position";
    EXPECT_TRUE(IsBlack(image, 50, 30));
}

TEST(QtDCPixels, TextSitsWithItsTopLeftCornerOnAWhiteBox) {
    const char text[] = "Wait 10 seconds";
    QImage image = GreyImage(200, 100);
    QRect expected;
    {
        QPainter painter(&image);
        // The metrics come from the painter the text is drawn with, so the expected box fits
        // whatever font this machine gives it.
        const QFontMetrics metrics = painter.fontMetrics();
        expected = QRect(30, 40, metrics.horizontalAdvance(text), metrics.height());
        QtDC dc(painter);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkColor(RGB(255, 255, 255));
        // The length leaves out the terminating NUL: sizeof is 16 for these 15 characters.
        EXPECT_TRUE(dc.TextOut(30, 40, text, static_cast<int>(sizeof text - 1)));
    }
    ASSERT_GT(expected.width(), 0);
    QRect painted;
    int black = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsGrey(image, x, y)) continue;
            // Uniting one-pixel rectangles, from an empty one on, gives the bounding box of
            // everything that is no longer grey. A glyph reaching outside the white box would make
            // it larger than expected.
            painted |= QRect(x, y, 1, 1);
            black += IsBlack(image, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(painted, expected);
    EXPECT_TRUE(IsWhite(image, 30, 40));
    EXPECT_GT(black, 20) << "glyphs drawn in black";
}

TEST(QtDCPixels, TextColourAndBackgroundAreTheOnesSet) {
    QImage image = GreyImage(100, 40);
    COLORREF previousText = 0;
    COLORREF previousBk = 0;
    {
        QPainter painter(&image);
        QtDC dc(painter);
        // Each setter returns the colour it replaces, which here shows the defaults of a new
        // surface: black text on white.
        previousText = dc.SetTextColor(RGB(255, 0, 0));
        previousBk = dc.SetBkColor(RGB(0, 0, 255));
        dc.TextOut(2, 2, "MMM", 3);
    }
    EXPECT_EQ(previousText, RGB(0, 0, 0));
    EXPECT_EQ(previousBk, RGB(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 255));
    bool red = false;
    for (int y = 0; y < 40 && !red; ++y) {
        // One pure red pixel is enough, since smoothed glyph edges may be blends of red and blue.
        // Both loops stop once it is found.
        for (int x = 0; x < 100 && !red; ++x) red = image.pixel(x, y) == qRgb(255, 0, 0);
    }
    EXPECT_TRUE(red);
}

TEST(QtDCPixels, RecordedPageReplaysAsDrawnDirectly) {
    // Print preview records each page as a picture and plays it back later.
    ViewFixture f;
    // The NaN puts a gap in the trace, so the recorded page must keep the break as well as the
    // lines.
    f.SetTrace({-100, -50, std::numeric_limits<double>::quiet_NaN(), -75, -60, -100, -99});
    QImage direct = GreyImage(660, 500);
    {
        QPainter painter(&direct);
        QtDC dc(painter);
        f.view.OnDraw(&dc);
    }
    QPicture page;
    {
        // A picture does not count as a pixel surface, though an image does, so the view may take
        // a different route here than for the direct drawing. Both must give the same pixels.
        QPainter painter(&page);
        QtDC dc(painter);
        f.view.OnDraw(&dc);
    }
    QImage replayed = GreyImage(660, 500);
    {
        QPainter painter(&replayed);
        painter.drawPicture(0, 0, page);
    }
    // Below the texts, whose metrics depend on the recording device.
    const QRect plot(0, 70, 660, 430);
    EXPECT_TRUE(direct.copy(plot) == replayed.copy(plot))
        << FirstDifference(direct.copy(plot), replayed.copy(plot));
}

TEST(QtDCPixels, LeavesThePainterAsItWas) {
    QImage image = GreyImage(32, 32);
    QPainter painter(&image);
    // A pen unlike the one lines are drawn with, so that a pen left behind by the surface would
    // show.
    painter.setPen(QPen(Qt::red, 3));
    {
        // The surface goes out of scope while the painter is still active, which lets the
        // painter's state be read after the surface has finished with it.
        QtDC dc(painter);
        dc.MoveTo(1, 1);
        dc.LineTo(20, 20);
        dc.TextOut(0, 0, "x", 1);
    }
    EXPECT_EQ(painter.pen(), QPen(Qt::red, 3));
    EXPECT_FALSE(painter.hasClipping());
}

}  // namespace
