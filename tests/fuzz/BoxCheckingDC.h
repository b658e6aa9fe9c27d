// A drawing surface that checks every operation against the view's picture before passing it
// on: fills stay in the 640 x 480 picture, every line and pen move stays in the frame box, and
// texts are valid (non-negative length, a real buffer).
#ifndef SWEEPDEMO_TESTS_FUZZ_BOXCHECKINGDC_H
#define SWEEPDEMO_TESTS_FUZZ_BOXCHECKINGDC_H

#include "DC.h"

class BoxCheckingDC : public CDC {
public:
    explicit BoxCheckingDC(CDC* inner = nullptr) : m_inner(inner) {}

    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    bool TextOut(int x, int y, const char* text, int count) override;
    void SelectStockObject(StockObject object) override;
    void MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;

    int Lines() const { return m_lines; }

private:
    CDC* m_inner;
    int m_lines = 0;
};

#endif
