// The measurement document: instrument flags, the status and result lines, and the trace that the
// last measurement left. Every item of the Command menu is one of its handlers.
#ifndef SWEEPDEMO_DOCUMENT_SWEEPDEMODOC_H
#define SWEEPDEMO_DOCUMENT_SWEEPDEMODOC_H

#include <cstdint>
#include <memory>
#include <string>

#include "Document.h"
#include "IQDemodulation.h"
#include "LibraryBuffer.h"
#include "TraceAxis.h"
#include "TraceKind.h"
#include "TraceSource.h"

class CSweepDemoDoc : public CDocument {
public:
    CSweepDemoDoc();
    ~CSweepDemoDoc() override;

    const MessageMap* GetMessageMap() const override;
    // Keeps every measurement field: File New changes neither flags, texts nor trace.
    bool OnNewDocument() override;
    // Stores the trace as CSV, as the runner writes it (the comment lines and header alone
    // without a trace); loads such a file, or a log of sweeps (its last sweep), whole or not at
    // all: a file that is not one throws CArchiveException naming the line, and the document
    // stays as it was. An empty file loads as no trace. The instrument's flags never change.
    void Serialize(CArchive& ar) override;

    // Command handlers.
    void OnCommandInitialize();
    void OnCommandConfigure();
    void OnCommandClose();
    void OnCommandSlowSweep();
    void OnCommandFastSweep();
    void OnCommandTGSweep();
    void OnCommandTGLevel();
    void OnCommandShowRawIQ();
    void OnCommandIQFMDemod();
    void OnCommandIQAMDemod();

    // Availability handlers.
    void OnUpdateCommandInitialize(CCmdUI* pCmdUI);
    void OnUpdateNeedsInitialized(CCmdUI* pCmdUI);
    void OnUpdateNeedsConfigured(CCmdUI* pCmdUI);
    void OnUpdateCommandTGSweep(CCmdUI* pCmdUI);

    // The trace protocol. BeginTrace clears the valid flag, releases the old buffer, and
    // allocates `points` doubles as the new one, each holding kUnwrittenLevel, with a guard band
    // after them (LibraryBuffer.h); it throws AllocationFailure (leaving no trace) for a negative
    // or unreasonably large count. CompleteTrace stores the number of values filled, never more
    // than the buffer holds nor below zero, and marks the trace valid.
    double* BeginTrace(int32_t points);
    void CompleteTrace(int32_t pointsFilled);
    int32_t TraceCapacity() const { return m_nTraceCapacity; }
    // Counts every change of the trace (BeginTrace, CompleteTrace, a release): what was worked
    // out from the trace holds as long as this count stays the same.
    uint64_t TraceChanges() const { return m_nTraceChanges; }

    // The result line names a library call that returned a negative code, as
    // "XEMBA_Configure returned -3" does.
    bool ResultIsRefusal() const;

    // The most points a trace may hold: far beyond any sweep, small enough to allocate.
    static constexpr int32_t kMaxTracePoints = 1 << 26;

    bool m_bInitialized = false;
    bool m_bConfigured = false;
    std::string m_strStatus;
    std::string m_strResult;
    bool m_bTraceValid = false;
    int32_t m_nTracePoints = 0;
    LibraryBufferPtr<double> m_pTrace;
    bool m_bTGPresent = false;
    // The tracking generator's output attenuation in dB: what Initialize's probe set, or the last
    // level the generator accepted.
    int32_t m_nTGAttenuationDb = 30;
    int32_t m_nTraceKind = TRACE_SPECTRUM;
    // Where point k of the trace lies: m_traceAxis.At(k) is its frequency in Hz or, for an I/Q
    // trace, its time in seconds. Set by the command that took the trace.
    TraceAxis m_traceAxis;
    // What took the trace, with which settings; what a file of it says.
    TraceSource m_traceSource;
    // The packet that the last I/Q capture took, whole; empty after a refused one.
    IQPacket m_iqPacket;
    int32_t m_nDecimation = 1;

protected:
    // A command whose library call was lost leaves the analyzer closed: the document returns to
    // its state before Initialize, the result line says why, and the failure goes on to the
    // command dispatcher.
    void RunHandler(CommandHandler handler) override;

private:
    // What tells Slow Sweep and Fast Sweep apart; both run RunSweep.
    struct SweepKind;
    void RunSweep(const SweepKind& kind);
    // No valid trace and no buffer.
    void ReleaseTrace();
    // A measurement the library refused (a negative code) ends here: no valid trace, the old
    // one released, `result` as the result line, and the views redrawn.
    void EndWithoutTrace(const std::string& result);
    // Records what took the trace just completed: the command, its dialog's settings (with the
    // front end's that Configure last confirmed) and the result line.
    void KeepTraceSource(const char* command, const std::string& dialogSettings,
                         bool trackingGenerator = false);
    void StoreTrace(CArchive& ar) const;
    void LoadTrace(CArchive& ar);

    std::string m_configSettings;  // "atten-db=10 mixer=above150 ...", as last confirmed
    int32_t m_nTraceCapacity = 0;
    uint64_t m_nTraceChanges = 0;
};

#endif
