/*
 * Passes fills and texts to a QtDC on the same painter and draws lines itself, one call each.
 * MoveTo sets the current point and each LineTo moves it on, so a run of LineTo calls makes a
 * connected path.
 */
#include "EveryLineDC.h"

#include <QPainter>

EveryLineDC::EveryLineDC(QPainter& painter) : m_painter(painter), m_fillsAndTexts(painter) {}

void EveryLineDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    m_fillsAndTexts.FillSolidRect(x, y, cx, cy, color);
}

COLORREF EveryLineDC::SetTextColor(COLORREF color) {
    return m_fillsAndTexts.SetTextColor(color);
}

COLORREF EveryLineDC::SetBkColor(COLORREF color) {
    return m_fillsAndTexts.SetBkColor(color);
}

bool EveryLineDC::TextOut(int x, int y, const char* text, int count) {
    const bool drawn = m_fillsAndTexts.TextOut(x, y, text, count);
    m_painter.setPen(m_pen);  // the text took the painter's pen
    return drawn;
}

void EveryLineDC::SelectStockObject(StockObject object) {
    // Other stock objects leave the pen as it was.
    if (object != BLACK_PEN) return;
    m_pen = QPen(Qt::black);
    m_pen.setWidth(1);
    // Cosmetic keeps the line one pixel wide under any scaling of the painter.
    m_pen.setCosmetic(true);
    m_pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(m_pen);
}

void EveryLineDC::MoveTo(int x, int y) {
    m_current = QPoint(x, y);
}

bool EveryLineDC::LineTo(int x, int y) {
    const QPoint end(x, y);
    m_painter.drawLine(m_current, end);
    m_current = end;
    return true;
}
