/*
 * Holds the document's single trace, its file form and the rules that enable the menu commands. A
 * measurement takes a buffer from BeginTrace, fills it and calls CompleteTrace to make it valid,
 * or EndWithoutTrace to drop it; KeepTraceSource then records how it was made. Loading a file goes
 * through the same BeginTrace and CompleteTrace steps. The initialized, configured and tracking
 * generator flags decide which commands are available.
 */
#include "SweepDemoDoc.h"

#include <algorithm>
#include <optional>

#include "AllocationFailure.h"
#include "Archive.h"
#include "Format.h"
#include "InstrumentLost.h"
#include "LibraryBuffer.h"
#include "TraceCsvReader.h"
#include "TraceDescription.h"
#include "TraceKindTable.h"
#include "UserInterface.h"
#include "resource.h"

CSweepDemoDoc::CSweepDemoDoc()
    : m_strStatus("Please select 'Initialize' from the command menu"),
      m_strResult("(No function selected)") {}

CSweepDemoDoc::~CSweepDemoDoc() = default;

const CCmdTarget::MessageMap* CSweepDemoDoc::GetMessageMap() const {
    using D = CSweepDemoDoc;
    // Each command has a handler and an update rule; the tracking generator's level shares the
    // rule of its sweep, since both need the generator.
    static const MessageMapEntry entries[] = {
        OnCommand(ID_COMMAND_INITIALIZE, &D::OnCommandInitialize),
        OnUpdate(ID_COMMAND_INITIALIZE, &D::OnUpdateCommandInitialize),
        OnCommand(ID_COMMAND_CONFIGURE, &D::OnCommandConfigure),
        OnUpdate(ID_COMMAND_CONFIGURE, &D::OnUpdateNeedsInitialized),
        OnCommand(ID_COMMAND_SLOWSWEEP, &D::OnCommandSlowSweep),
        OnUpdate(ID_COMMAND_SLOWSWEEP, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_FASTSWEEP, &D::OnCommandFastSweep),
        OnUpdate(ID_COMMAND_FASTSWEEP, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_TGSWEEP, &D::OnCommandTGSweep),
        OnUpdate(ID_COMMAND_TGSWEEP, &D::OnUpdateCommandTGSweep),
        OnCommand(ID_COMMAND_TGLEVEL, &D::OnCommandTGLevel),
        OnUpdate(ID_COMMAND_TGLEVEL, &D::OnUpdateCommandTGSweep),
        OnCommand(ID_COMMAND_IQAMDEMOD, &D::OnCommandIQAMDemod),
        OnUpdate(ID_COMMAND_IQAMDEMOD, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_IQFMDEMOD, &D::OnCommandIQFMDemod),
        OnUpdate(ID_COMMAND_IQFMDEMOD, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_SHOWRAWIQ, &D::OnCommandShowRawIQ),
        OnUpdate(ID_COMMAND_SHOWRAWIQ, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_CLOSE, &D::OnCommandClose),
        OnUpdate(ID_COMMAND_CLOSE, &D::OnUpdateNeedsInitialized),
    };
    // Linked to the base class's map, so a command not listed here can still be found there.
    static const MessageMap map{CDocument::GetMessageMap(), entries};
    return &map;
}

bool CSweepDemoDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CSweepDemoDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreTrace(ar);
    } else {
        LoadTrace(ar);
    }
}

void CSweepDemoDoc::StoreTrace(CArchive& ar) const {
    // The valid flag decides, not the point count: BeginTrace already sets the count while the
    // buffer is still unfilled.
    const int32_t points = m_bTraceValid ? m_nTracePoints : 0;
    *ar.GetOutput() << TraceCsv(DescribeTrace(*this), m_pTrace.get(), points);
}

void CSweepDemoDoc::LoadTrace(CArchive& ar) {
    TraceFile file;
    // Parsed into a local first, so a refused file throws before the current trace is touched.
    if (const std::optional<std::string> refusal = ReadTraceCsv(*ar.GetInput(), file)) {
        throw CArchiveException(*refusal);
    }
    if (file.values.empty()) {
        // Nothing measured: the document shows no trace, whatever it showed before.
        ReleaseTrace();
    } else {
        const auto points = static_cast<int32_t>(file.values.size());
        std::copy(file.values.begin(), file.values.end(), BeginTrace(points));
        CompleteTrace(points);
        m_nTraceKind = file.kind;
        // Set after BeginTrace, whose ReleaseTrace resets the axis.
        m_traceAxis = file.axis;
    }
    m_traceSource = std::move(file.source);
    // A file is no measurement: what it holds is already on disk.
    SetModifiedFlag(false);
    UpdateAllViews(nullptr);
    if (file.sweeps > 1 || file.lastSweepCut) {
        UserInterface::Current().SetMessageText(
            file.lastSweepCut
                ? Format("The log's last sweep ends early: sweep %lld of it is shown.",
                         static_cast<long long>(file.sweeps))
                : Format("The log holds %lld sweeps: the last is shown.",
                         static_cast<long long>(file.sweeps)));
    }
}

// Reads m_nTraceKind and m_strResult as they stand, so a caller that changes either must do so
// before this call.
void CSweepDemoDoc::KeepTraceSource(const char* command, const std::string& dialogSettings,
                                    bool trackingGenerator) {
    std::string settings = dialogSettings;
    // The space goes in only when both parts have text: "fft=64" and "atten-db=10" give "fft=64
    // atten-db=10".
    if (!m_configSettings.empty()) settings += (settings.empty() ? "" : " ") + m_configSettings;
    // An I/Q trace also says how the packet was processed, as the runner's --mode does.
    if (const char* mode = TraceKindOf(m_nTraceKind).iqMode)
        settings += std::string(" mode=") + mode;
    m_traceSource = TraceSource{command, std::string(), settings, m_strResult, trackingGenerator};
    // The trace is not in any file yet.
    SetModifiedFlag();
}

bool CSweepDemoDoc::ResultIsRefusal() const {
    // Depends on the wording of the result line: "XEMBA_Configure returned -3" matches,
    // "XEMBA_Configure returned 0" does not. Changing that wording breaks this test.
    return m_strResult.find(" returned -") != std::string::npos;
}

void CSweepDemoDoc::OnUpdateCommandInitialize(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_bInitialized);
}

void CSweepDemoDoc::OnUpdateNeedsInitialized(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bInitialized);
}

void CSweepDemoDoc::OnUpdateNeedsConfigured(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bConfigured);
}

void CSweepDemoDoc::OnUpdateCommandTGSweep(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_bConfigured && m_bTGPresent);
}

void CSweepDemoDoc::RunHandler(CommandHandler handler) {
    try {
        CDocument::RunHandler(handler);
    } catch (const InstrumentLost& lost) {
        // With all three flags cleared, Initialize is the only command of this map left enabled.
        // The trace already measured is kept.
        m_bInitialized = false;
        m_bConfigured = false;
        m_bTGPresent = false;
        m_strResult = lost.what();
        UpdateAllViews(nullptr);
        // Passed on so that the caller also learns of the loss.
        throw;
    }
}

void CSweepDemoDoc::ReleaseTrace() {
    // Counted here and in CompleteTrace, so a changed number tells that the trace is no longer the
    // same.
    ++m_nTraceChanges;
    m_bTraceValid = false;
    m_pTrace.reset();
    m_nTraceCapacity = 0;
    m_nTracePoints = 0;
    m_traceAxis = TraceAxis();
}

// The document keeps ownership of the returned buffer, and the next ReleaseTrace frees it. The
// trace stays invalid until CompleteTrace.
double* CSweepDemoDoc::BeginTrace(int32_t points) {
    ReleaseTrace();
    // The old trace is already gone at this point, so a refused size leaves the document without
    // one.
    if (points < 0 || points > kMaxTracePoints) {
        throw AllocationFailure(
            Format("Cannot hold a trace of %d points: the measurement was not taken.", points));
    }
    // Marked unwritten, so that points a library claims but leaves alone are known; with a guard
    // band, as the library may fill it.
    m_pTrace = NewLibraryBuffer<double>(static_cast<size_t>(points), UnwrittenLevel());
    m_nTraceCapacity = points;
    m_nTracePoints = points;
    return m_pTrace.get();
}

// Releases the trace before the views update, so they do not draw the old one beside the new
// result.
void CSweepDemoDoc::EndWithoutTrace(const std::string& result) {
    ReleaseTrace();
    m_strResult = result;
    UpdateAllViews(nullptr);
}

void CSweepDemoDoc::CompleteTrace(int32_t pointsFilled) {
    ++m_nTraceChanges;
    if (pointsFilled < 0) pointsFilled = 0;
    // A claim beyond the buffer is cut to it: 600 points claimed for a buffer of 500 become 500. A
    // smaller claim lowers the count and leaves the buffer as it is.
    if (pointsFilled > m_nTraceCapacity) pointsFilled = m_nTraceCapacity;
    m_nTracePoints = pointsFilled;
    m_bTraceValid = true;
}
