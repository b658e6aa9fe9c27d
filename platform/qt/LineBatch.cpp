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
    if (m_hasPending) AddClosed(m_pending);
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
        AddClosed({start, QPoint(end.x(), end.y() + (end.y() > start.y() ? -1 : 1))});
    } else if (start.y() == end.y()) {
        AddClosed({start, QPoint(end.x() + (end.x() > start.x() ? -1 : 1), end.y())});
    } else {
        m_openEnded.push_back(m_pending);
    }
}

void LineBatch::AddClosed(const QLine& line) {
    // Vertical lines of one column that overlap or touch light the rows of their union: the
    // lines of a column's merged run, and of the runs that pen lifts cut a column into.
    if (line.x1() == line.x2() && !m_closed.empty()) {
        QLine& previous = m_closed.back();
        if (previous.x1() == previous.x2() && previous.x1() == line.x1()) {
            const int top = std::min(line.y1(), line.y2());
            const int bottom = std::max(line.y1(), line.y2());
            const int previousTop = std::min(previous.y1(), previous.y2());
            const int previousBottom = std::max(previous.y1(), previous.y2());
            if (top <= previousBottom + 1 && previousTop <= bottom + 1) {
                previous = QLine(line.x1(), std::min(top, previousTop), line.x1(),
                                 std::max(bottom, previousBottom));
                return;
            }
        }
    }
    m_closed.push_back(line);
}

void LineBatch::Clear() {
    m_closed.clear();
    m_openEnded.clear();
}
