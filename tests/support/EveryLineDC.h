// A drawing surface that hands each LineTo to QPainter on its own, as it comes, with the Qt
// surface's stock pen, and leaves fills and texts to a QtDC. With its end pixel left out, as the
// drawing surface promises, each line is the reference that whatever the Qt surface and the view
// draw must match pixel for pixel. With its end pixel painted, it is what drawing costs when
// nothing is reduced.
#ifndef SWEEPDEMO_TESTS_EVERYLINEDC_H
#define SWEEPDEMO_TESTS_EVERYLINEDC_H

#include <QPoint>

#include "QtDC.h"

class QPainter;

class EveryLineDC : public CDC {
public:
    enum class EndPixel { kLeftOut, kPainted };

    EveryLineDC(QPainter& painter, EndPixel endPixel);

    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    bool TextOut(int x, int y, const char* text, int count) override;
    // There is only the one pen.
    void SelectStockObject(StockObject object) override;
    void MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;

private:
    QPainter& m_painter;
    QtDC m_fillsAndTexts;
    EndPixel m_endPixel;
    QPoint m_current;
};

#endif
