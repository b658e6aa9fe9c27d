// Show Raw I / Q, Show I/Q FM Demod and Show I/Q AM Demod: one capture worker, whose processing
// the trace kind chooses.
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

void CSweepDemoDoc::OnCommandShowRawIQ() {
    // The kind is the worker's memory: after an FM or AM capture "Show Raw I / Q" demodulates
    // the same way until a sweep stores the spectrum kind again.
    if (m_nTraceKind == TRACE_SPECTRUM) m_nTraceKind = TRACE_RAW_IQ;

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
        EndWithoutTrace(WrotePastResult("XEMBA_GetIQDataPacket", kIQPacketSamples, "samples"));
        return;
    }
    // The packet kept is the samples alone.
    packet.i.resize(kIQPacketSamples);
    packet.q.resize(kIQPacketSamples);
    // A refused capture tuned nowhere: no center frequency to show, no samples to plot.
    if (code < 0) {
        EndWithoutTrace(Format("XEMBA_GetIQDataPacket returned %d", code));
        return;
    }
    // Shown while the previous trace is still whole, so a repaint under the box draws it.
    MessageBoxA(nullptr, Format("Actual Center Frequency: %f Hz", packet.centerHz).c_str(),
                "I/Q Center Freq", MB_OK);

    const IQSamples i(packet.i.data(), kIQPacketSamples);
    const IQSamples q(packet.q.data(), kIQPacketSamples);
    const IQTrace trace(BeginTrace(kIQTracePoints), kIQTracePoints);
    if (m_nTraceKind == TRACE_RAW_IQ) {
        RawCopy(i, q, trace);
    } else if (m_nTraceKind == TRACE_FM) {
        FmDemodulate(i, q, m_nDecimation, trace);
    } else if (m_nTraceKind == TRACE_AM) {
        AmDemodulate(i, q, trace);
    }
    CompleteTrace(kIQTracePoints);
    m_traceAxis = IQTraceAxis(m_nTraceKind, m_nDecimation);
    m_iqPacket = std::move(packet);
    KeepTraceSource("iq", settings);
    UpdateAllViews(nullptr);
}

void CSweepDemoDoc::OnCommandIQFMDemod() {
    m_nTraceKind = TRACE_FM;
    OnCommandShowRawIQ();
}

void CSweepDemoDoc::OnCommandIQAMDemod() {
    m_nTraceKind = TRACE_AM;
    OnCommandShowRawIQ();
}
