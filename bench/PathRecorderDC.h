// A drawing surface that paints nothing and keeps the lines of the picture as the Qt drawing
// surface would hand them to QPainter, merged per pixel column: the reduced path, computed once,
// that the floor benchmark then only has to draw.
#ifndef SWEEPDEMO_BENCH_PATHRECORDERDC_H
#define SWEEPDEMO_BENCH_PATHRECORDERDC_H

#include <QLine>
#include <vector>

#include "DC.h"
#include "LineBatch.h"

class PathRecorderDC : public CDC {
public:
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    COLORREF SetTextColor(COLORREF color) override { return color; }
    COLORREF SetBkColor(COLORREF color) override { return color; }
    bool TextOut(int, int, const char*, int) override { return true; }
    void SelectStockObject(StockObject) override {}
    void MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;

    // Every line drawn so far, merged; open-ended lines are kept whole.
    std::vector<QLine> Lines();

private:
    LineBatch m_lines;
};

#endif
