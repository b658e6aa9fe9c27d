/*
 * Redraws one terminal line in place, wiping it before each new text so that a shorter one leaves
 * no remains, and once more on destruction.
 */
#include "SeriesProgress.h"

#include "ProgressLine.h"

SeriesProgress::~SeriesProgress() {
    if (m_terminal != nullptr) std::fputs(kWipeLine, m_terminal);
}

void SeriesProgress::Show(int traces, double elapsedSeconds) const {
    if (m_terminal == nullptr) return;
    if (m_count > 0) {
        std::fprintf(m_terminal, "%sSweep %d of %d, %.1f s", kWipeLine, traces, m_count,
                     elapsedSeconds);
    } else {
        std::fprintf(m_terminal, "%sSweep %d, %.1f s", kWipeLine, traces, elapsedSeconds);
    }
    // The text has no newline, so a line-buffered terminal would not show it yet.
    std::fflush(m_terminal);
}
