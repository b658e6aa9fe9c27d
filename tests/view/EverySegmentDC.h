// The reference for the Qt drawing surface's lines: it paints each LineTo on its own, as it
// comes, with its end pixel clipped out, and leaves fills and texts to a QtDC. Whatever the
// Qt surface merges must come out pixel for pixel as this draws it.
#ifndef SWEEPDEMO_TESTS_VIEW_EVERYSEGMENTDC_H
#define SWEEPDEMO_TESTS_VIEW_EVERYSEGMENTDC_H

#include <QPoint>

#include "QtDC.h"

class QPainter;

class EverySegmentDC : public CDC {
public:
    explicit EverySegmentDC(QPainter& painter);

    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    bool TextOut(int x, int y, const char* text, int count) override;
    void SelectStockObject(StockObject object) override;
    void MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;

private:
    QPainter& m_painter;
    QtDC m_fillsAndTexts;
    QPoint m_current;
};

#endif
