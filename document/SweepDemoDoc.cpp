#include "SweepDemoDoc.h"

#include "AllocationFailure.h"
#include "Format.h"
#include "InstrumentLost.h"
#include "LibraryBuffer.h"
#include "resource.h"

CSweepDemoDoc::CSweepDemoDoc()
    : m_strStatus("Please select 'Initialize' from the command menu"),
      m_strResult("(No function selected)") {}

CSweepDemoDoc::~CSweepDemoDoc() = default;

const CCmdTarget::MessageMap* CSweepDemoDoc::GetMessageMap() const {
    using D = CSweepDemoDoc;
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
        OnCommand(ID_COMMAND_IQAMDEMOD, &D::OnCommandIQAMDemod),
        OnUpdate(ID_COMMAND_IQAMDEMOD, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_IQFMDEMOD, &D::OnCommandIQFMDemod),
        OnUpdate(ID_COMMAND_IQFMDEMOD, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_SHOWRAWIQ, &D::OnCommandShowRawIQ),
        OnUpdate(ID_COMMAND_SHOWRAWIQ, &D::OnUpdateNeedsConfigured),
        OnCommand(ID_COMMAND_CLOSE, &D::OnCommandClose),
        OnUpdate(ID_COMMAND_CLOSE, &D::OnUpdateNeedsInitialized),
    };
    static const MessageMap map{CDocument::GetMessageMap(), entries};
    return &map;
}

bool CSweepDemoDoc::OnNewDocument() {
    return CDocument::OnNewDocument();
}

void CSweepDemoDoc::Serialize(CArchive&) {}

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
        m_bInitialized = false;
        m_bConfigured = false;
        m_bTGPresent = false;
        m_strResult = lost.what();
        UpdateAllViews(nullptr);
        throw;
    }
}

void CSweepDemoDoc::ReleaseTrace() {
    ++m_nTraceChanges;
    m_bTraceValid = false;
    m_pTrace.reset();
    m_nTraceCapacity = 0;
    m_nTracePoints = 0;
    m_traceAxis = TraceAxis();
}

double* CSweepDemoDoc::BeginTrace(int32_t points) {
    ReleaseTrace();
    if (points < 0 || points > kMaxTracePoints) {
        throw AllocationFailure(
            Format("Cannot hold a trace of %d points: the measurement was not taken.", points));
    }
    // Marked unwritten, so that points a library claims but leaves alone are known; with a guard
    // band, as the library may fill it.
    m_pTrace = NewLibraryBuffer<double>(static_cast<size_t>(points));
    FillUnwritten(m_pTrace.get(), static_cast<size_t>(points));
    m_nTraceCapacity = points;
    m_nTracePoints = points;
    return m_pTrace.get();
}

void CSweepDemoDoc::EndWithoutTrace(const std::string& result) {
    ReleaseTrace();
    m_strResult = result;
    UpdateAllViews(nullptr);
}

void CSweepDemoDoc::CompleteTrace(int32_t pointsFilled) {
    ++m_nTraceChanges;
    if (pointsFilled < 0) pointsFilled = 0;
    if (pointsFilled > m_nTraceCapacity) pointsFilled = m_nTraceCapacity;
    m_nTracePoints = pointsFilled;
    m_bTraceValid = true;
}
