// Tracking Generator Sweep: the device under test against a thru reference, 1 to 1000 MHz.
#include "DialogSettings.h"
#include "Format.h"
#include "LibraryBuffer.h"
#include "SweepDemoDoc.h"
#include "TGLevelDlg.h"
#include "UserInterface.h"
#include "xemba.h"

namespace {

constexpr double kStartHz = 1000000.0;
constexpr double kStepHz = 1000000.0;
constexpr int32_t kSweepPoints = 1000;
// The 1 MHz point is measured but not shown: trace point k is frequency point k + 1.
constexpr int32_t kTracePoints = kSweepPoints - 1;

int32_t SweepInto(double* levels, const char* waitingFor) {
    return BlockingCall(waitingFor, XEMBA_ProcTGSweep, levels, kStartHz, kStepHz, kSweepPoints, 0,
                        1.0, 0);
}

}  // namespace

void CSweepDemoDoc::OnCommandTGSweep() {
    MessageBoxA(nullptr, "We will sweep from 1 to 1000 MHz,\r\n in 1 MHz steps", "NOTE", MB_OK);
    MessageBoxA(nullptr,
                "Connect THRU (connect the NQ80 output to the\r\n RV80 input and make sure a BNC "
                "cable ties\r\n the SYNCs together)",
                "USER ACTION", MB_OK);
    m_nTraceKind = TRACE_SPECTRUM;
    // A sweep that wrote past its levels, or that the library refused, ends the command:
    // without a reference there is nothing to measure the device against.
    const auto failed = [this](const double* levels, int32_t code) {
        if (WrotePast(levels, kSweepPoints)) {
            EndWithoutTrace(WrotePastResult("XEMBA_ProcTGSweep", kSweepPoints, "points"));
            return true;
        }
        if (code >= 0) return false;
        EndWithoutTrace(Format("XEMBA_ProcTGSweep returned %d", code));
        return true;
    };
    const auto thru = NewLibraryBuffer<double>(kSweepPoints);
    if (failed(thru.get(), SweepInto(thru.get(), "Sweeping the thru connection"))) return;
    MessageBoxA(nullptr, "Insert DUT (Put the device to test\r\n between the NQ80 and the RV80)",
                "USER ACTION", MB_OK);
    const auto device = NewLibraryBuffer<double>(kSweepPoints);
    if (failed(device.get(), SweepInto(device.get(), "Sweeping the device under test"))) return;

    double* trace = BeginTrace(kSweepPoints);
    for (int32_t k = 0; k < kTracePoints; ++k) trace[k] = device[k + 1] - thru[k + 1];
    CompleteTrace(kTracePoints);
    m_traceAxis = TraceAxis::Steps(kStartHz + kStepHz, kStepHz);
    m_strResult = "XEMBA_ProcTGSweep complete";
    // The trace says which level it was measured with, as the runner's --tg-atten-db sets it.
    CTGLevelDlg level;
    level.m_nAttenuationDb = m_nTGAttenuationDb;
    KeepTraceSource("tg", DescribeConfirmedDialog(level), true);
    UpdateAllViews(nullptr);
}
