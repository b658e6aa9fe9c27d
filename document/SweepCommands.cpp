// Slow Sweep and Fast Sweep: one procedure, told apart by the table of what differs.
#include <algorithm>
#include <optional>
#include <string>

#include "DialogSettings.h"
#include "FastSweepDlg.h"
#include "Format.h"
#include "FrequencyUnits.h"
#include "InstrumentFacts.h"
#include "LibraryBuffer.h"
#include "SlowSweepDlg.h"
#include "SweepAverages.h"
#include "SweepDemoDoc.h"
#include "UserInterface.h"
#include "resource.h"
#include "xemba.h"

namespace {

// What the user confirmed in a sweep's dialog, the span still in the dialog's unit.
struct SweepSetup {
    double centerMHz;
    double span;
    int fftSizeIndex;
    std::string settings;  // as a file describes them
};

std::optional<SweepSetup> AskSlowSetup() {
    CSlowSweepDlg dlg;
    if (dlg.DoModal() != IDOK) return std::nullopt;
    return SweepSetup{dlg.m_dCenterMHz, dlg.m_dSpanKHz, dlg.m_nFFTSizeIndex,
                      DescribeConfirmedDialog(dlg)};
}

std::optional<SweepSetup> AskFastSetup() {
    CFastSweepDlg dlg;
    if (dlg.DoModal() != IDOK) return std::nullopt;
    return SweepSetup{dlg.m_dCenterMHz, dlg.m_dSpanMHz, dlg.m_nFFTSizeIndex,
                      DescribeConfirmedDialog(dlg)};
}

int32_t SlowCount(double startHz, double stopHz, int32_t fftSize) {
    return XEMBA_GetSlowSweepCount(startHz, stopHz, fftSize, 0);
}

int32_t SlowAcquire(double* trace, double startHz, double stopHz, int32_t* pointCount,
                    int32_t fftSize) {
    return XEMBA_GetSlowSweep(trace, startHz, stopHz, pointCount, fftSize,
                              SlowSweepAverages(fftSize), 0, 0);
}

int32_t FastAcquire(double* trace, double startHz, double stopHz, int32_t* pointCount,
                    int32_t fftSize) {
    return XEMBA_GetFastSweep(trace, startHz, stopHz, pointCount, fftSize, 0, 0);
}

}  // namespace

struct CSweepDemoDoc::SweepKind {
    const char* command;                      // the runner's name for it
    std::optional<SweepSetup> (*askSetup)();  // runs the dialog on its presets; empty on cancel
    double spanToHz;
    FftSizes fftSizes;  // one for each item of the dialog's list, in its order
    int32_t (*count)(double startHz, double stopHz, int32_t fftSize);
    int32_t (*acquire)(double* trace, double startHz, double stopHz, int32_t* pointCount,
                       int32_t fftSize);
    const char* countName;  // name the calls in the result line
    const char* acquisitionName;
    const char* countingText;  // what the user waits for during each call
    const char* acquiringText;
};

void CSweepDemoDoc::OnCommandSlowSweep() {
    static constexpr SweepKind slow{
        .command = "slow",
        .askSetup = AskSlowSetup,
        .spanToHz = kKHzToHz,
        .fftSizes = kSlowSweepFftSizes,
        .count = SlowCount,
        .acquire = SlowAcquire,
        .countName = "XEMBA_GetSlowSweepCount",
        .acquisitionName = "XEMBA_GetSlowSweep",
        .countingText = "Planning the slow sweep",
        .acquiringText = "Taking the slow sweep",
    };
    RunSweep(slow);
}

void CSweepDemoDoc::OnCommandFastSweep() {
    static constexpr SweepKind fast{
        .command = "fast",
        .askSetup = AskFastSetup,
        .spanToHz = kMHzToHz,
        .fftSizes = kFastSweepFftSizes,
        .count = XEMBA_GetFastSweepCount,
        .acquire = FastAcquire,
        .countName = "XEMBA_GetFastSweepCount",
        .acquisitionName = "XEMBA_GetFastSweep",
        .countingText = "Planning the fast sweep",
        .acquiringText = "Taking the fast sweep",
    };
    RunSweep(fast);
}

void CSweepDemoDoc::RunSweep(const SweepKind& kind) {
    const std::optional<SweepSetup> setup = kind.askSetup();
    if (!setup) return;

    // Start and stop go to the library as they come out, even below zero or reversed.
    const double centerHz = setup->centerMHz * kMHzToHz;
    const double spanHz = setup->span * kind.spanToHz;
    const double startHz = centerHz - spanHz * 0.5;
    const double stopHz = centerHz + spanHz * 0.5;
    // The list never gives an index outside itself; hold one to the nearest item all the same
    // rather than shift out of range.
    const int32_t fftSize =
        kind.fftSizes.At(std::clamp(setup->fftSizeIndex, 0, kind.fftSizes.count - 1));

    const int32_t points = BlockingCall(kind.countingText, kind.count, startHz, stopHz, fftSize);
    m_nTraceKind = TRACE_SPECTRUM;
    // A count no buffer can hold ends the command here, with the count's answer on screen.
    if (points < 0 || points > kMaxTracePoints) {
        EndWithoutTrace(Format("%s returned %d", kind.countName, points));
        // A negative count is the library's refusal. A huge one is none, so the user is also told
        // why there is no trace: BeginTrace refuses it, and the command dispatcher reports that.
        if (points > 0) BeginTrace(points);
        return;
    }
    double* trace = BeginTrace(points);
    int32_t pointsFilled = points;
    const int32_t code = BlockingCall(kind.acquiringText, kind.acquire, trace, startHz, stopHz,
                                      &pointsFilled, fftSize);
    // Writing past the buffer fails the sweep, whatever code the library returned.
    if (WrotePast(trace, static_cast<size_t>(points))) {
        EndWithoutTrace(WrotePastResult(kind.acquisitionName, points, "points"));
        return;
    }
    const std::string result =
        Format("%s returned %d. SweepSize = %d", kind.acquisitionName, code, points);
    if (code < 0) {
        EndWithoutTrace(result);
        return;
    }
    // The library's count is held to the buffer it was given, whatever it claims; a claim of
    // points it never wrote fails the sweep.
    const int32_t claimed = std::clamp(pointsFilled, 0, points);
    if (const size_t written = CountWritten(trace, static_cast<size_t>(claimed));
        written < static_cast<size_t>(claimed)) {
        EndWithoutTrace(ClaimedResult(kind.acquisitionName, claimed, written));
        return;
    }
    CompleteTrace(pointsFilled);
    m_traceAxis = TraceAxis::Sweep(centerHz, spanHz, m_nTracePoints);
    m_strResult = result;
    KeepTraceSource(kind.command, setup->settings);
    UpdateAllViews(nullptr);
}
