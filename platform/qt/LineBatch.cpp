#include "LineBatch.h"

// Within a column every line is vertical, so the points before the last light every row from
// the lowest to the highest of them. The last point is lit by those lines exactly when it lies
// between them; otherwise only the line it starts next lights it. The merged vertices below keep
// both properties: they end on the last point, and visit the extreme that differs from it last.

void LineBatch::MoveTo(QPoint p) {
    EndRun();
    m_vertex = p;
    m_columnX = p.x();
    m_firstY = m_lastY = m_lowY = m_highY = p.y();
    m_columnHasLine = false;
}

void LineBatch::StartColumn(QPoint p) {
    CloseColumn();
    m_columnX = p.x();
    m_firstY = m_lastY = m_lowY = m_highY = p.y();
}

void LineBatch::CloseColumn() {
    const int x = m_columnX;
    AddVertex({x, m_firstY});
    if (m_columnHasLine) {
        if (m_lastY > m_highY) {
            AddVertex({x, m_lowY});
        } else if (m_lastY < m_lowY) {
            AddVertex({x, m_highY});
        } else if (m_lastY == m_highY) {
            AddVertex({x, m_highY});
            AddVertex({x, m_lowY});
        } else {
            AddVertex({x, m_lowY});
            AddVertex({x, m_highY});
        }
        AddVertex({x, m_lastY});
    }
    m_firstY = m_lowY = m_highY = m_lastY;
    m_columnHasLine = false;
}

void LineBatch::AddVertex(QPoint p) {
    if (p == m_vertex) return;
    if (m_hasPending) m_closed.push_back(m_pending);
    m_pending = QLine(m_vertex, p);
    m_hasPending = true;
    m_vertex = p;
}

void LineBatch::EndRun() {
    CloseColumn();
    if (!m_hasPending) return;
    m_hasPending = false;
    const QPoint start = m_pending.p1();
    const QPoint end = m_pending.p2();
    // An axis-parallel line without its end pixel is the same line one pixel shorter.
    if (start.x() == end.x()) {
        m_closed.emplace_back(start, QPoint(end.x(), end.y() + (end.y() > start.y() ? -1 : 1)));
    } else if (start.y() == end.y()) {
        m_closed.emplace_back(start, QPoint(end.x() + (end.x() > start.x() ? -1 : 1), end.y()));
    } else {
        m_openEnded.push_back(m_pending);
    }
}

void LineBatch::Clear() {
    m_closed.clear();
    m_openEnded.clear();
}
