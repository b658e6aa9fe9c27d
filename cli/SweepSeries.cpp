/*
 * Runs a series of sweeps against the clock and hands on each finished trace. Run asks Due whether
 * another trace is wanted, waits in WaitUntil, lets TakeTrace gather the sweeps, then calls the
 * receiver and updates the progress line. Each sweep reaches TakeTrace through the document, which
 * takeSweep_ must have filled by the time it returns 0. A nonzero status from any step ends the
 * loop and becomes the result.
 */
#include "SweepSeries.h"

#include <algorithm>
#include <span>
#include <thread>

#include "TerminationSignals.h"
#include "TraceMath.h"

namespace {

// How long a wait between sweeps sleeps before it looks for a signal again.
constexpr auto kSignalPoll = std::chrono::milliseconds(50);
// Back to the start of the line and clear it.
constexpr const char* kWipeLine = "\r\033[K";

}  // namespace

SweepSeries::SweepSeries(const SeriesPlan& plan, const CSweepDemoDoc& doc,
                         std::function<int()> takeSweep, std::FILE* progress)
    : plan_(plan), doc_(doc), takeSweep_(std::move(takeSweep)), progress_(progress) {}

// The signal is looked at before the time, so a pending signal gives false even when the start has
// already passed.
bool SweepSeries::WaitUntil(Clock::time_point start) const {
    while (TerminationSignal() == 0) {
        const auto now = Clock::now();
        if (now >= start) return true;
        // Sleeps 50 ms at most, or just the remainder if that is shorter, so a signal is noticed
        // soon even in a long interval.
        std::this_thread::sleep_for(std::min<Clock::duration>(start - now, kSignalPoll));
    }
    return false;
}

bool SweepSeries::Due(int traces, Clock::time_point runStart, Clock::time_point start) const {
    if (plan_.count > 0 && traces >= plan_.count) return false;
    if (traces == 0 || !plan_.durationSeconds) return true;
    // A trace that is already late would begin now, so that is the time held against the duration.
    const auto begins = std::max(start, Clock::now());
    return std::chrono::duration<double>(begins - runStart).count() < *plan_.durationSeconds;
}

int SweepSeries::TakeTrace(LoggedTrace& trace) {
    PowerAverage average;
    for (int n = 0; n < plan_.average; ++n) {
        if (const int status = takeSweep_(); status != 0) return status;
        const std::span<const double> levels(doc_.m_pTrace.get(),
                                             static_cast<size_t>(doc_.m_nTracePoints));
        // The first sweep fixes the number of points; the later ones must match it, because they
        // are averaged point by point.
        if (n == 0) {
            trace.levels.assign(levels.begin(), levels.end());
        } else if (levels.size() != trace.levels.size()) {
            std::fprintf(stderr, "sweepdemo-cli: the sweep's points changed from %zu to %zu\n",
                         trace.levels.size(), levels.size());
            return 1;
        }
        // A trace of one sweep bypasses the average and keeps its levels exactly as they were
        // read.
        if (plan_.average > 1) average.Add(levels);
        // A trace that the signal cut short is not written.
        if (n + 1 < plan_.average && TerminationSignal() != 0) return TerminationStatus();
    }
    if (plan_.average > 1) trace.levels = average.Levels();
    return 0;
}

int SweepSeries::Run(const std::function<bool(LoggedTrace)>& completed) {
    const auto runStart = Clock::now();
    const auto interval = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(plan_.intervalSeconds));
    int status = 0;
    for (int traces = 0; status == 0 && Due(traces, runStart, runStart + interval * traces);
         ++traces) {
        // The status is still 0 here; the return at the end supplies the signal's status.
        if (!WaitUntil(runStart + interval * traces)) break;
        LoggedTrace trace;
        // The wall clock gives the timestamp and the steady clock the elapsed time, so setting the
        // system's clock during a run does not disturb the elapsed seconds.
        trace.start = std::chrono::system_clock::now();
        trace.elapsedSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();
        status = TakeTrace(trace);
        if (status != 0) break;
        if (!completed(std::move(trace))) {
            status = 1;
            break;
        }
        ShowProgress(traces + 1, std::chrono::duration<double>(Clock::now() - runStart).count());
        // Looked at only after the trace was handed on, so a signal during a trace's last sweep
        // ends the run without losing that trace.
        status = TerminationStatus();
    }
    if (progress_ != nullptr) std::fputs(kWipeLine, progress_);
    return status != 0 ? status : TerminationStatus();
}

void SweepSeries::ShowProgress(int traces, double elapsedSeconds) const {
    if (progress_ == nullptr) return;
    if (plan_.count > 0) {
        std::fprintf(progress_, "%sSweep %d of %d, %.1f s", kWipeLine, traces, plan_.count,
                     elapsedSeconds);
    } else {
        std::fprintf(progress_, "%sSweep %d, %.1f s", kWipeLine, traces, elapsedSeconds);
    }
    // The line has no newline, so without the flush it could stay in the stream's buffer.
    std::fflush(progress_);
}
