// The application base: start-up services (settings key, recent-file list, document template,
// command line), the message loop, and the commands that belong to the application: new, open,
// save, save as, print setup, the recent files and exit. There is one application object; it
// may be constructed before Qt, and does nothing with Qt until InitInstance.
#ifndef SWEEPDEMO_PLATFORM_QT_WINAPP_H
#define SWEEPDEMO_PLATFORM_QT_WINAPP_H

#include <memory>
#include <string>
#include <vector>

#include "CmdTarget.h"

class CCommandLineInfo;
class ClosingSignals;
class CFrameWnd;
class CSingleDocTemplate;
class QSettings;
class QtUserInterface;
class RecentFileList;

class CWinApp : public CCmdTarget {
public:
    // Without a name, the application takes string 57344.
    explicit CWinApp(const char* lpszAppName = nullptr);
    ~CWinApp() override;

    // The one application object, or null.
    static CWinApp* GetApp();

    // The platform's part of start-up: the Qt user interface becomes current, and SIGTERM and
    // SIGINT close the main window. True to go on.
    virtual bool InitInstance();
    // Writes the recent-file list back, destroys frame, view and document, and gives the
    // process's exit code: 0, or 1 when start-up or a command-line print failed.
    virtual int ExitInstance();
    // The message loop, until the main window closes; its result.
    int Run();

    // Settings are kept per user under this key and the application's name.
    void SetRegistryKey(const char* lpszRegistryKey);
    // Reads the recent-file list of this many entries from the settings. Where the user has no
    // folder for settings (neither HOME nor XDG_CONFIG_HOME), warns once and keeps no list.
    void LoadStdProfileSettings(int nMaxMRU);
    // Writes the recent-file list back; a failure is only warned about.
    void SaveStdProfileSettings();
    void AddDocTemplate(std::unique_ptr<CSingleDocTemplate> pTemplate);
    // Reads m_arguments; warns on standard error about each option it does not know. A line that
    // prints and ends makes failure reports lines on standard error from then on.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Carries out the request; false ends the application (after a print, or a failure).
    bool ProcessShellCommand(const CCommandLineInfo& rCmdInfo);

    // Opens this file as the document; tells the user and returns false when it cannot.
    bool OpenDocumentFile(const std::string& path);
    const RecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }

    const MessageMap* GetMessageMap() const override;
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnFileMruFile1();
    void OnFileMruFile2();
    void OnFileMruFile3();
    void OnFileMruFile4();
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);

    const char* m_pszAppName;
    CFrameWnd* m_pMainWnd = nullptr;
    // The arguments after the program's name, less Qt's own options, byte for byte as the
    // system passed them: a file name need not be valid UTF-8. Set by AfxWinMain.
    std::vector<std::string> m_arguments;

private:
    std::unique_ptr<QSettings> OpenProfile() const;
    void OpenRecentFile(int nIndex);
    bool SaveDocumentAs(const std::string& path);
    void RememberFile(const std::string& path);
    void ShowRecentFiles();

    std::string m_strRegistryKey;
    std::unique_ptr<QtUserInterface> m_pUserInterface;
    std::unique_ptr<CSingleDocTemplate> m_pDocTemplate;
    std::unique_ptr<RecentFileList> m_pRecentFileList;
    std::unique_ptr<ClosingSignals> m_pClosingSignals;
    int m_nExitCode = 0;
};

#endif
