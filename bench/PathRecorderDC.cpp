/*
 * Feeds pen moves and lines into a LineBatch; Lines() ends the current run, then returns closed
 * lines before open-ended ones.
 */
#include "PathRecorderDC.h"

void PathRecorderDC::MoveTo(int x, int y) {
    m_lines.MoveTo({x, y});
}

bool PathRecorderDC::LineTo(int x, int y) {
    m_lines.LineTo({x, y});
    return true;
}

std::vector<QLine> PathRecorderDC::Lines() {
    m_lines.EndRun();
    std::vector<QLine> lines = m_lines.ClosedLines();
    lines.insert(lines.end(), m_lines.OpenEndedLines().begin(), m_lines.OpenEndedLines().end());
    return lines;
}
