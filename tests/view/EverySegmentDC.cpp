/*
 * Draws on a QPainter with each line segment painted separately: MoveTo and LineTo share the
 * current point, and each LineTo sets its own pen and clip, then restores the painter.
 */
#include "EverySegmentDC.h"

#include <QPainter>
#include <QPen>
#include <QRegion>

EverySegmentDC::EverySegmentDC(QPainter& painter) : m_painter(painter), m_fillsAndTexts(painter) {}

void EverySegmentDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
    m_fillsAndTexts.FillSolidRect(x, y, cx, cy, color);
}

COLORREF EverySegmentDC::SetTextColor(COLORREF color) {
    return m_fillsAndTexts.SetTextColor(color);
}

COLORREF EverySegmentDC::SetBkColor(COLORREF color) {
    return m_fillsAndTexts.SetBkColor(color);
}

bool EverySegmentDC::TextOut(int x, int y, const char* text, int count) {
    return m_fillsAndTexts.TextOut(x, y, text, count);
}

// The choice is ignored, since LineTo always paints with its own black pen.
void EverySegmentDC::SelectStockObject(StockObject) {}

void EverySegmentDC::MoveTo(int x, int y) {
    m_current = QPoint(x, y);
}

bool EverySegmentDC::LineTo(int x, int y) {
    const QPoint end(x, y);
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    const QRect device(0, 0, m_painter.device()->width(), m_painter.device()->height());
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(pen);
    // From (2,5) to (6,5), columns 2 to 5 are painted and 6 is left to a following segment that
    // starts there.
    m_painter.setClipRegion(QRegion(device).subtracted(QRegion(end.x(), end.y(), 1, 1)));
    m_painter.drawLine(m_current, end);
    m_painter.restore();
    m_current = end;
    return true;
}
