// Show Raw I / Q, Show I/Q FM Demod and Show I/Q AM Demod: one capture worker, whose processing
// the trace kind chooses.
#include <optional>
#include <utility>

#include "DialogSettings.h"
#include "Format.h"
#include "FrequencyUnits.h"
#include "IQDemodulation.h"
#include "LibraryBuffer.h"
#include "SweepDemoDoc.h"
#include "UserInterface.h"
#include "ZSFreqDlg.h"
#include "resource.h"
#include "xemba.h"

namespace {

// The demodulation that Show I/Q FM Demod or Show I/Q AM Demod asks of the worker it runs next.
// It is not written into the document's kind before the capture: the kind describes the trace the
// document holds, and a cancelled dialog leaves that trace as it was, so its label and its file's
// header with it.
std::optional<int32_t> askedKind;

}  // namespace

void CSweepDemoDoc::OnCommandShowRawIQ() {
    // The kind is the worker's memory: after an FM or AM capture "Show Raw I / Q" demodulates
    // the same way until a sweep stores the spectrum kind again.
    const int32_t kind =
        askedKind.value_or(m_nTraceKind == TRACE_SPECTRUM ? TRACE_RAW_IQ : m_nTraceKind);
    askedKind.reset();
    // A capture that yields no trace still ends the old one, whose kind goes with it.
    const auto endWithoutTrace = [this, kind](const std::string& result) {
        m_nTraceKind = kind;
        EndWithoutTrace(result);
    };

    CZSFreqDlg dlg;
    if (dlg.DoModal() != IDOK) return;
    const std::string settings = DescribeConfirmedDialog(dlg);

    IQPacket packet{NewLibraryVector<int32_t>(kIQPacketSamples),
                    NewLibraryVector<int32_t>(kIQPacketSamples), dlg.m_dCenterMHz * kMHzToHz};
    m_iqPacket = IQPacket();
    const int32_t code =
        BlockingCall("Capturing I/Q samples", XEMBA_GetIQDataPacket, packet.i.data(),
                     packet.q.data(), &packet.centerHz, kIQPacketSamples, 0);
    if (WrotePast(packet.i.data(), kIQPacketSamples) ||
        WrotePast(packet.q.data(), kIQPacketSamples)) {
        endWithoutTrace(WrotePastResult("XEMBA_GetIQDataPacket", kIQPacketSamples, "samples"));
        return;
    }
    // The packet kept is the samples alone.
    packet.i.resize(kIQPacketSamples);
    packet.q.resize(kIQPacketSamples);
    // A refused capture tuned nowhere: no center frequency to show, no samples to plot.
    if (code < 0) {
        endWithoutTrace(Format("XEMBA_GetIQDataPacket returned %d", code));
        return;
    }
    // Shown while the previous trace is still whole, so a repaint under the box draws it.
    MessageBoxA(nullptr, Format("Actual Center Frequency: %f Hz", packet.centerHz).c_str(),
                "I/Q Center Freq", MB_OK);

    const IQSamples i(packet.i.data(), kIQPacketSamples);
    const IQSamples q(packet.q.data(), kIQPacketSamples);
    const IQTrace trace(BeginTrace(kIQTracePoints), kIQTracePoints);
    if (kind == TRACE_RAW_IQ) {
        RawCopy(i, q, trace);
    } else if (kind == TRACE_FM) {
        FmDemodulate(i, q, m_nDecimation, trace);
    } else if (kind == TRACE_AM) {
        AmDemodulate(i, q, trace);
    }
    // The kind changes with the trace it describes, never before.
    m_nTraceKind = kind;
    CompleteTrace(kIQTracePoints);
    m_traceAxis = IQTraceAxis(m_nTraceKind, m_nDecimation);
    m_iqPacket = std::move(packet);
    KeepTraceSource("iq", settings);
    UpdateAllViews(nullptr);
}

void CSweepDemoDoc::OnCommandIQFMDemod() {
    askedKind = TRACE_FM;
    OnCommandShowRawIQ();
}

void CSweepDemoDoc::OnCommandIQAMDemod() {
    askedKind = TRACE_AM;
    OnCommandShowRawIQ();
}
