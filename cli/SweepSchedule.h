// The schedule of a series of sweeps, as plain arithmetic on times: trace n is due `interval`
// after trace n - 1 was due, until the count is taken or a trace would start after the
// duration. The first trace is always taken.
#ifndef SWEEPDEMO_CLI_SWEEPSCHEDULE_H
#define SWEEPDEMO_CLI_SWEEPSCHEDULE_H

#include <chrono>
#include <optional>

struct SeriesPlan {
    int count = 1;  // traces; 0 for no limit
    double intervalSeconds = 0.0;
    std::optional<double> durationSeconds;
    int average = 1;  // sweeps in each trace
};

class SweepSchedule {
public:
    using Clock = std::chrono::steady_clock;

    SweepSchedule(const SeriesPlan& plan, Clock::time_point runStart);

    // When trace `traces` (counted from 0) is due.
    Clock::time_point DueAt(int traces) const;
    // Whether trace `traces` is to be taken, asked at `now`: a late trace starts at `now`.
    bool Takes(int traces, Clock::time_point now) const;
    // How long to wait at `now` before trace `traces`: zero when it is due already.
    Clock::duration WaitBefore(int traces, Clock::time_point now) const;
    // Seconds since the run started.
    double Elapsed(Clock::time_point now) const;

private:
    SeriesPlan m_plan;
    Clock::time_point m_runStart;
    Clock::duration m_interval;
};

#endif
