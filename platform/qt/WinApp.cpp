#include "WinApp.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <filesystem>

#include "ClosingSignals.h"
#include "CommandLineInfo.h"
#include "Document.h"
#include "FrameWnd.h"
#include "MenuHighlightStyle.h"
#include "QtUserInterface.h"
#include "RecentFileList.h"
#include "SingleDocTemplate.h"
#include "StringTable.h"
#include "View.h"
#include "resource.h"

// The platform names no resource, so the view's print commands carry their numbers themselves.
static_assert(CView::kFilePrint == ID_FILE_PRINT);
static_assert(CView::kFilePrintDirect == ID_FILE_PRINT_DIRECT);
static_assert(CView::kFilePrintPreview == ID_FILE_PRINT_PREVIEW);

namespace {

CWinApp* theApplication = nullptr;

// With no filter in the document string, the file dialogs offer only all files.
QString FileFilter(unsigned nIDResource) {
    const std::string_view name = StringField(nIDResource, kDocFilterName);
    const std::string_view ext = StringField(nIDResource, kDocFilterExt);
    QString filter;
    if (!name.empty() && !ext.empty()) {
        filter = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) +
                 QStringLiteral(" (*") +
                 QString::fromUtf8(ext.data(), static_cast<qsizetype>(ext.size())) +
                 QStringLiteral(");;");
    }
    return filter + QStringLiteral("All Files (*)");
}

// By the bytes of the name, which a QString would re-encode.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// Qt keeps a user's settings in XDG_CONFIG_HOME, or else under the home folder, which it takes
// for the file system's root when HOME is unset.
bool UserSettingsHaveAFolder() {
    return qgetenv("XDG_CONFIG_HOME").startsWith('/') || !qEnvironmentVariableIsEmpty("HOME");
}

}  // namespace

CWinApp::CWinApp(const char* lpszAppName)
    : m_pszAppName(lpszAppName != nullptr ? lpszAppName : FindString(AFX_IDS_APP_TITLE)) {
    theApplication = this;
}

CWinApp::~CWinApp() {
    if (theApplication == this) theApplication = nullptr;
}

CWinApp* CWinApp::GetApp() {
    return theApplication;
}

bool CWinApp::InitInstance() {
    if (qApp == nullptr) return false;
    MenuHighlightStyle::Install();
    m_pUserInterface = std::make_unique<QtUserInterface>();
    // From before the first file is written (a command-line print) until after the last.
    m_pClosingSignals = std::make_unique<ClosingSignals>([this] {
        if (m_pMainWnd != nullptr) m_pMainWnd->close();
    });
    return true;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    m_pMainWnd = nullptr;
    m_pDocTemplate.reset();
    m_pUserInterface.reset();
    m_pClosingSignals.reset();
    return m_nExitCode;
}

int CWinApp::Run() {
    return qApp != nullptr ? QApplication::exec() : 1;
}

void CWinApp::SetRegistryKey(const char* lpszRegistryKey) {
    m_strRegistryKey = lpszRegistryKey != nullptr ? lpszRegistryKey : "";
}

std::unique_ptr<QSettings> CWinApp::OpenProfile() const {
    const QString organisation =
        QString::fromUtf8(m_strRegistryKey.empty() ? m_pszAppName : m_strRegistryKey.c_str());
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, organisation,
                                       QString::fromUtf8(m_pszAppName));
}

void CWinApp::LoadStdProfileSettings(int nMaxMRU) {
    if (!UserSettingsHaveAFolder()) {
        qWarning(
            "No recent-file list is kept: neither HOME nor XDG_CONFIG_HOME names a folder "
            "for the settings.");
        return;
    }
    m_pRecentFileList = std::make_unique<RecentFileList>(nMaxMRU);
    // A missing, unreadable or garbled file reads as an empty list.
    const auto settings = OpenProfile();
    m_pRecentFileList->ReadList(*settings);
}

void CWinApp::SaveStdProfileSettings() {
    if (!m_pRecentFileList) return;
    const auto settings = OpenProfile();
    m_pRecentFileList->WriteList(*settings);
    settings->sync();
    // The list is a convenience: losing it must not spoil the end of the program.
    if (settings->status() != QSettings::NoError) {
        qWarning("The recent-file list could not be saved in %s.",
                 qPrintable(settings->fileName()));
    }
}

void CWinApp::AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate) {
    m_pDocTemplate = std::move(pTemplate);
    if (m_pDocTemplate) m_pDocTemplate->SetApplication(this);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    rCmdInfo.ParseArguments(m_arguments);
    // As the native platform's parser does, an option nobody knows is passed over: the program
    // starts all the same.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const std::string& option : rCmdInfo.m_unknownOptions) {
        qWarning("%s: unknown option '%s' ignored", qPrintable(program), option.c_str());
    }
    // Print and end runs where nobody may be there to close a box: from here on, before the
    // document opens, it reports on standard error.
    if (m_pUserInterface) m_pUserInterface->SetUnattended(rCmdInfo.PrintsAndEnds());
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& rCmdInfo) {
    if (!m_pDocTemplate || !m_pUserInterface) return false;
    const bool print = rCmdInfo.PrintsAndEnds();
    // As ParseCommandLine does, for a request that did not come through it.
    m_pUserInterface->SetUnattended(print);
    std::string error;
    bool opened = false;
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        opened = m_pDocTemplate->OpenNewDocument(error);
        if (!opened) m_pUserInterface->ReportFailure(error);
    } else {
        opened = OpenDocumentFile(rCmdInfo.m_strFileName);
    }
    m_pMainWnd = m_pDocTemplate->GetFrame();
    if (m_pMainWnd != nullptr) m_pUserInterface->SetMainWindow(m_pMainWnd);
    if (!opened) {
        m_nExitCode = 1;
        return false;
    }
    ShowRecentFiles();
    if (!print) return true;

    // Print, then end: the window is never shown.
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo &&
        !m_pUserInterface->SelectPrinter(QString::fromStdString(rCmdInfo.m_strPrinterName))) {
        m_pUserInterface->ReportFailure(rCmdInfo.m_strPrinterName.empty()
                                            ? "No printer was given to print on."
                                            : "There is no printer called \"" +
                                                  rCmdInfo.m_strPrinterName + "\".");
        m_nExitCode = 1;
        return false;
    }
    const bool printed =
        m_pMainWnd->ExecuteCommand(ID_FILE_PRINT_DIRECT) && m_pUserInterface->LastPrintSucceeded();
    m_nExitCode = printed ? 0 : 1;
    return false;
}

bool CWinApp::OpenDocumentFile(const std::string& path) {
    if (!m_pDocTemplate) return false;
    std::string error;
    const std::string absolute = path.empty() ? path : AbsolutePath(path);
    if (!m_pDocTemplate->OpenDocumentFile(absolute, error)) {
        if (m_pUserInterface) m_pUserInterface->ReportFailure(error);
        return false;
    }
    RememberFile(absolute);
    return true;
}

void CWinApp::RememberFile(const std::string& path) {
    if (!m_pRecentFileList) return;
    m_pRecentFileList->Add(path);
    ShowRecentFiles();
}

void CWinApp::ShowRecentFiles() {
    if (m_pMainWnd != nullptr && m_pRecentFileList) {
        m_pMainWnd->SetRecentFiles(m_pRecentFileList->Paths());
    }
}

const CCmdTarget::MessageMap* CWinApp::GetMessageMap() const {
    using A = CWinApp;
    static const MessageMapEntry entries[] = {
        OnCommand(ID_FILE_SAVE, &A::OnFileSave),
        OnCommand(ID_FILE_SAVE_AS, &A::OnFileSaveAs),
        OnCommand(ID_FILE_MRU_FILE1, &A::OnFileMruFile1),
        OnCommand(ID_FILE_MRU_FILE2, &A::OnFileMruFile2),
        OnCommand(ID_FILE_MRU_FILE3, &A::OnFileMruFile3),
        OnCommand(ID_FILE_MRU_FILE4, &A::OnFileMruFile4),
        OnUpdate(ID_FILE_MRU_FILE1, &A::OnUpdateRecentFileMenu),
        OnUpdate(ID_FILE_MRU_FILE2, &A::OnUpdateRecentFileMenu),
        OnUpdate(ID_FILE_MRU_FILE3, &A::OnUpdateRecentFileMenu),
        OnUpdate(ID_FILE_MRU_FILE4, &A::OnUpdateRecentFileMenu),
        OnCommand(ID_APP_EXIT, &A::OnAppExit),
    };
    static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
    return &map;
}

void CWinApp::OnFileNew() {
    if (!m_pDocTemplate) return;
    std::string error;
    if (!m_pDocTemplate->OpenNewDocument(error) && m_pUserInterface) {
        m_pUserInterface->ReportFailure(error);
    }
}

void CWinApp::OnFileOpen() {
    if (!m_pDocTemplate || !m_pUserInterface) return;
    const QString path =
        QFileDialog::getOpenFileName(m_pUserInterface->DialogParent(), QStringLiteral("Open"),
                                     QString(), FileFilter(m_pDocTemplate->GetResourceId()));
    if (!path.isEmpty()) OpenDocumentFile(path.toStdString());
}

void CWinApp::OnFileSave() {
    const CDocument* document = m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
    if (document == nullptr) return;
    const std::string& path = document->GetPathName();
    if (path.empty()) {
        OnFileSaveAs();
        return;
    }
    // An unchanged document holds what its file holds, or less (a log keeps only its last
    // sweep): the file is left as it is.
    std::error_code error;
    if (!document->IsModified() && std::filesystem::exists(path, error)) return;
    SaveDocumentAs(path);
}

void CWinApp::OnFileSaveAs() {
    const CDocument* document = m_pDocTemplate ? m_pDocTemplate->GetDocument() : nullptr;
    if (document == nullptr || !m_pUserInterface) return;
    const QString proposed = document->GetPathName().empty()
                                 ? QString::fromStdString(document->GetTitle())
                                 : QString::fromStdString(document->GetPathName());
    // The dialog asks before it lets the user pick a file that exists.
    const QString path =
        QFileDialog::getSaveFileName(m_pUserInterface->DialogParent(), QStringLiteral("Save As"),
                                     proposed, FileFilter(m_pDocTemplate->GetResourceId()));
    if (!path.isEmpty()) SaveDocumentAs(AbsolutePath(path.toStdString()));
}

bool CWinApp::SaveDocumentAs(const std::string& path) {
    std::string error;
    if (!m_pDocTemplate->SaveDocument(path, error)) {
        if (m_pUserInterface) m_pUserInterface->ReportFailure(error);
        return false;
    }
    RememberFile(path);
    return true;
}

void CWinApp::OnFilePrintSetup() {
    if (m_pUserInterface) m_pUserInterface->PrintSetup();
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd != nullptr) m_pMainWnd->close();
}

void CWinApp::OnFileMruFile1() {
    OpenRecentFile(0);
}
void CWinApp::OnFileMruFile2() {
    OpenRecentFile(1);
}
void CWinApp::OnFileMruFile3() {
    OpenRecentFile(2);
}
void CWinApp::OnFileMruFile4() {
    OpenRecentFile(3);
}

void CWinApp::OpenRecentFile(int nIndex) {
    if (!m_pRecentFileList || nIndex >= static_cast<int>(m_pRecentFileList->Paths().size())) {
        return;
    }
    const std::string path = m_pRecentFileList->Paths()[static_cast<size_t>(nIndex)];
    // A file that has gone (or can no longer be read) was reported; it leaves the list.
    if (!OpenDocumentFile(path)) {
        m_pRecentFileList->Remove(nIndex);
        ShowRecentFiles();
    }
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    const int index = static_cast<int>(pCmdUI->m_nID - ID_FILE_MRU_FILE1);
    pCmdUI->Enable(m_pRecentFileList &&
                   index < static_cast<int>(m_pRecentFileList->Paths().size()));
}
