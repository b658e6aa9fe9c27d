/*
 * Works out when a trace is due, whether it is still to be taken and how long to wait for it.
 * Nothing changes after construction; the caller supplies the trace number and the time.
 */
#include "SweepSchedule.h"

#include <algorithm>

SweepSchedule::SweepSchedule(const SeriesPlan& plan, Clock::time_point runStart)
    : m_plan(plan),
      m_runStart(runStart),
      m_interval(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(plan.intervalSeconds))) {}

SweepSchedule::Clock::time_point SweepSchedule::DueAt(int traces) const {
    // Counted from the run's start, so delays do not add up: at 2 s intervals trace 3 is due at 6
    // s, however late trace 2 was.
    return m_runStart + m_interval * traces;
}

bool SweepSchedule::Takes(int traces, Clock::time_point now) const {
    if (m_plan.count > 0 && traces >= m_plan.count) return false;
    if (traces == 0 || !m_plan.durationSeconds) return true;
    // With a duration of 10 s, a trace due at 8 s but asked about at 10.5 s is refused.
    return Elapsed(std::max(DueAt(traces), now)) < *m_plan.durationSeconds;
}

SweepSchedule::Clock::duration SweepSchedule::WaitBefore(int traces, Clock::time_point now) const {
    return std::max(DueAt(traces) - now, Clock::duration::zero());
}

double SweepSchedule::Elapsed(Clock::time_point now) const {
    return std::chrono::duration<double>(now - m_runStart).count();
}
