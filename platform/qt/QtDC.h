// The drawing surface on a QPainter: a widget, an image, a printer page or a print-preview page,
// in the painter's device units. Lines are gathered and handed to the painter together (see
// LineBatch); every other operation, Flush and the destructor paint what is gathered first. On a
// 32-bit image or backing store at one pixel per unit, the lines Qt draws as runs of pixels are
// written straight into its pixels (ImagePixels); on other raster devices the lines along a row or
// column are filled as rectangles.
#ifndef SWEEPDEMO_PLATFORM_QT_QTDC_H
#define SWEEPDEMO_PLATFORM_QT_QTDC_H

#include <QLine>
#include <QPen>
#include <QRect>
#include <vector>

#include "DC.h"
#include "LineBatch.h"

class QPainter;

// The stock black pen: one device unit wide at any scale, with square caps.
QPen StockBlackPen();

class QtDC : public CDC {
public:
    // Saves the painter's state and draws aliased with the stock black pen, black text on an
    // opaque white background, from the current position (0, 0).
    explicit QtDC(QPainter& painter);
    // Flushes any pending lines and restores the painter's state.
    ~QtDC() override;
    QtDC(const QtDC&) = delete;
    QtDC& operator=(const QtDC&) = delete;

    // Paints the lines gathered so far.
    void Flush();

    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    // Draws the UTF-8 text in the painter's font with its top-left corner at (x, y), on a box of
    // the background colour as high as the font and as wide as the text.
    bool TextOut(int x, int y, const char* text, int count) override;
    void SelectStockObject(StockObject object) override;
    void MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    // On the raster engine at whole pixels (PaintsWholePixels), as Qt's pen lights them
    // (QtStrokeRuns).
    bool PaintsPixels() const override;
    LineRects LinePixels(int x1, int y1, int x2, int y2) const override;

private:
    QPainter& m_painter;
    QPen m_pen;
    COLORREF m_textColor;
    COLORREF m_bkColor;
    LineBatch m_lines;
    // Scratch of Flush, kept for its capacity: the lines along a row or column as the pixels
    // they light, and the others.
    std::vector<QRect> m_spans;
    std::vector<QLine> m_slanted;
};

#endif
