/*
 * Draws each line directly with QPainter and passes fills and texts to a QtDC on the same painter.
 * The two share the painter's pen, so the black pen is set at construction and again after each
 * text. The current point lives here: MoveTo sets it, and LineTo draws from it and moves it to the
 * line's end.
 */
#include "EveryLineDC.h"

#include <QPainter>
#include <QRegion>

EveryLineDC::EveryLineDC(QPainter& painter, EndPixel endPixel)
    : m_painter(painter), m_fillsAndTexts(painter), m_endPixel(endPixel) {
    m_painter.setPen(StockBlackPen());
}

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
    m_painter.setPen(StockBlackPen());  // the text took the painter's pen
    return drawn;
}

void EveryLineDC::SelectStockObject(StockObject) {}

void EveryLineDC::MoveTo(int x, int y) {
    m_current = QPoint(x, y);
}

bool EveryLineDC::LineTo(int x, int y) {
    const QPoint end(x, y);
    if (m_endPixel == EndPixel::kPainted) {
        m_painter.drawLine(m_current, end);
    } else {
        const QRect device(0, 0, m_painter.device()->width(), m_painter.device()->height());
        m_painter.save();
        // Clips away just the end pixel: a line from (0, 0) to (5, 0) leaves x = 5 unpainted. The
        // surrounding save and restore keep this clip from affecting later drawing.
        m_painter.setClipRegion(QRegion(device).subtracted(QRegion(end.x(), end.y(), 1, 1)));
        m_painter.drawLine(m_current, end);
        m_painter.restore();
    }
    m_current = end;
    return true;
}
