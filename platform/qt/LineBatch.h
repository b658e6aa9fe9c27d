// Collects the lines of MoveTo/LineTo runs so that they reach QPainter in one call, with each
// run of consecutive points in one pixel column merged into at most its first, lowest, highest
// and last point, and the overlapping vertical lines of a column joined into one. A long trace has
// many points per column; the merged lines light exactly the pixels that drawing every line
// would, each line's start painted and its end not.
#ifndef SWEEPDEMO_PLATFORM_QT_LINEBATCH_H
#define SWEEPDEMO_PLATFORM_QT_LINEBATCH_H

#include <QLine>
#include <QPoint>
#include <algorithm>
#include <vector>

class LineBatch {
public:
    // Ends the current run and starts a new one at p.
    void MoveTo(QPoint p);
    // Extends the current run to p. Inline: a long trace calls it for every point.
    void LineTo(QPoint p) {
        if (p.x() != m_columnX) {
            StartColumn(p);
            return;
        }
        if (p.y() == m_lastY) return;  // paints nothing
        m_lowY = std::min(m_lowY, m_lastY);
        m_highY = std::max(m_highY, m_lastY);
        m_lastY = p.y();
        m_columnHasLine = true;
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
    void StartColumn(QPoint p);
    void CloseColumn();
    void AddVertex(QPoint p);
    void AddClosed(const QLine& line);

    // The merged run so far: its last vertex, and the line into it, not yet known to be closed.
    QPoint m_vertex;
    QLine m_pending;
    bool m_hasPending = false;

    // The pixel column the run is in: its first point, the lowest and highest y of its points
    // before the last, and the last point; m_columnHasLine once it holds more than one point.
    int m_columnX = 0;
    int m_firstY = 0;
    int m_lowY = 0;
    int m_highY = 0;
    int m_lastY = 0;
    bool m_columnHasLine = false;

    std::vector<QLine> m_closed;
    std::vector<QLine> m_openEnded;
};

#endif
