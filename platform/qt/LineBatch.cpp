#include "LineBatch.h"

void LineBatch::EndRun() {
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
