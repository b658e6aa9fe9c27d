// The schedule of a series of sweeps: one started every interval until the count is taken, the
// duration is up or a signal asks the run to end; each trace handed on is the power average of
// a number of sweeps. On a terminal a line shows which sweep of how many, and the time elapsed.
#ifndef SWEEPDEMO_CLI_SWEEPSERIES_H
#define SWEEPDEMO_CLI_SWEEPSERIES_H

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "SweepDemoDoc.h"
#include "SweepLog.h"

struct SeriesPlan {
    int count = 1;  // traces; 0 for no limit
    double intervalSeconds = 0.0;
    std::optional<double> durationSeconds;
    int average = 1;  // sweeps in each trace
};

class SweepSeries {
public:
    // `takeSweep` takes one sweep into `doc`: 0, or the exit status that its failure ends the run
    // with. `progress` is the terminal for the progress line, or null.
    SweepSeries(const SeriesPlan& plan, const CSweepDemoDoc& doc, std::function<int()> takeSweep,
                std::FILE* progress);

    // Takes the traces, each handed to `completed` once whole (false from it ends the run with
    // status 1); the exit status: 0, that of a failed sweep, or 128 + the signal that ended the
    // run. A trace that a signal or a failure cut short is dropped.
    int Run(const std::function<bool(LoggedTrace)>& completed);

private:
    using Clock = std::chrono::steady_clock;
    // False when a signal came first.
    bool WaitUntil(Clock::time_point start) const;
    // Whether trace number `traces`, due at `start`, is to be taken.
    bool Due(int traces, Clock::time_point runStart, Clock::time_point start) const;
    // Takes the sweeps of one trace into `trace`; the exit status.
    int TakeTrace(LoggedTrace& trace);
    void ShowProgress(int traces, double elapsedSeconds) const;

    SeriesPlan plan_;
    const CSweepDemoDoc& doc_;
    std::function<int()> takeSweep_;
    std::FILE* progress_;
};

#endif
