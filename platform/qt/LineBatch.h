// Collects the lines of MoveTo/LineTo runs so that they reach QPainter in one call. A line within
// a run is kept with both end points painted, since the next line starts on its end; the last
// line of a run keeps its end pixel unpainted.
#ifndef SWEEPDEMO_PLATFORM_QT_LINEBATCH_H
#define SWEEPDEMO_PLATFORM_QT_LINEBATCH_H

#include <QLine>
#include <QPoint>
#include <vector>

class LineBatch {
public:
    // Ends the current run and starts a new one at p.
    void MoveTo(QPoint p) {
        EndRun();
        m_current = p;
    }
    // Extends the current run to p; a line without length paints nothing.
    void LineTo(QPoint p) {
        if (p == m_current) return;
        if (m_hasPending) m_closed.push_back(m_pending);
        m_pending = QLine(m_current, p);
        m_hasPending = true;
        m_current = p;
    }
    // Ends the current run; the next one starts where it stopped.
    void EndRun();

    // After EndRun: lines to draw with both ends painted, and the lines that end a run, whose
    // end pixel must stay unpainted (to be drawn with that pixel clipped out).
    const std::vector<QLine>& ClosedLines() const { return m_closed; }
    const std::vector<QLine>& OpenEndedLines() const { return m_openEnded; }
    bool Empty() const { return m_closed.empty() && m_openEnded.empty(); }
    // Forgets the drawn lines; the current position stays.
    void Clear();

private:
    QPoint m_current;
    // The run's last line, not yet known to be followed by another.
    QLine m_pending;
    bool m_hasPending = false;

    std::vector<QLine> m_closed;
    std::vector<QLine> m_openEnded;
};

#endif
