/*
 * Sets up the application around one document template and puts its own policy in charge of calls
 * that do not return. Start-up runs in a fixed order: policy, settings, template, command line,
 * library check, and only then the shell command and the main window. A refused library is
 * remembered in a flag, which ExitInstance turns into the exit status.
 */
#include "SweepDemoApp.h"

#include <optional>

#include "AboutDlg.h"
#include "CommandLineInfo.h"
#include "InstrumentLibrary.h"
#include "MainFrame.h"
#include "SingleDocTemplate.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "UserInterface.h"
#include "resource.h"

namespace {

constexpr int kRecentFileCount = 4;

}  // namespace

CSweepDemoApp::CSweepDemoApp() = default;

CSweepDemoApp::~CSweepDemoApp() {
    // The policy is a member and dies with this object, so it must not stay installed. If another
    // policy has been installed since, that one is left in place.
    if (&InstrumentWaitPolicy::Current() == &m_hungCallPolicy) {
        InstrumentWaitPolicy::Install(m_pPreviousPolicy);
    }
}

const CCmdTarget::MessageMap* CSweepDemoApp::GetMessageMap() const {
    using A = CSweepDemoApp;
    static const MessageMapEntry entries[] = {
        OnCommand(ID_APP_ABOUT, &A::OnAppAbout),
        OnCommand(ID_FILE_NEW, &CWinApp::OnFileNew),
        OnCommand(ID_FILE_OPEN, &CWinApp::OnFileOpen),
        OnCommand(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup),
    };
    static const MessageMap map{CWinApp::GetMessageMap(), entries};
    return &map;
}

bool CSweepDemoApp::InitInstance() {
    if (!CWinApp::InitInstance()) return false;
    // Without this test a second call would save the application's own policy as the previous one,
    // and the destructor would then reinstall it.
    if (&InstrumentWaitPolicy::Current() != &m_hungCallPolicy) {
        m_pPreviousPolicy = InstrumentWaitPolicy::Install(&m_hungCallPolicy);
    }
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(kRecentFileCount);

    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_MAINFRAME, &CreateObject<CSweepDemoDoc, CDocument>,
        &CreateObject<CMainFrame, CFrameWnd>, &CreateObject<CSweepDemoView, CView>));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (const std::optional<std::string> refusal = CheckInstrumentLibrary()) {
        // In a box, or on standard error when the line prints and ends.
        m_bLibraryRefused = true;
        UserInterface::Current().ReportFailure(*refusal);
        return false;
    }
    // The window calls below rely on the shell command having succeeded.
    if (!ProcessShellCommand(cmdInfo)) return false;

    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return true;
}

int CSweepDemoApp::ExitInstance() {
    const int status = CWinApp::ExitInstance();
    return m_bLibraryRefused ? 1 : status;
}

void CSweepDemoApp::OnAppAbout() {
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
