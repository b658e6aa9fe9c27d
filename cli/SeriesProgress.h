// The progress line of a series on a terminal: which sweep of how many, and the time elapsed,
// wiped when the series ends.
#ifndef SWEEPDEMO_CLI_SERIESPROGRESS_H
#define SWEEPDEMO_CLI_SERIESPROGRESS_H

#include <cstdio>

class SeriesProgress {
public:
    // `terminal` shows the line, or is null; `count` traces are asked for, 0 for no limit.
    SeriesProgress(std::FILE* terminal, int count) : m_terminal(terminal), m_count(count) {}
    ~SeriesProgress();
    SeriesProgress(const SeriesProgress&) = delete;
    SeriesProgress& operator=(const SeriesProgress&) = delete;

    void Show(int traces, double elapsedSeconds) const;

private:
    std::FILE* m_terminal;
    int m_count;
};

#endif
