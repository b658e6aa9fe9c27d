// The baseline drawing surface: each LineTo goes to QPainter as a line of its own, the moment it
// comes, with the same pen as the Qt drawing surface; fills and texts are that surface's. This is
// what painting a trace costs when nothing is merged.
#ifndef SWEEPDEMO_BENCH_EVERYLINEDC_H
#define SWEEPDEMO_BENCH_EVERYLINEDC_H

#include <QPen>
#include <QPoint>

#include "QtDC.h"

class QPainter;

class EveryLineDC : public CDC {
public:
    explicit EveryLineDC(QPainter& painter);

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
    QPen m_pen;
    QPoint m_current;
};

#endif
