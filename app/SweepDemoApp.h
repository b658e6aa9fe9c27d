// The application: its start-up and the about command. New, open and print setup are the
// platform's, routed here.
#ifndef SWEEPDEMO_APP_SWEEPDEMOAPP_H
#define SWEEPDEMO_APP_SWEEPDEMOAPP_H

#include "HungCallPolicy.h"
#include "WinApp.h"

class CSweepDemoApp : public CWinApp {
public:
    CSweepDemoApp();
    ~CSweepDemoApp() override;

    const MessageMap* GetMessageMap() const override;
    // Start-up: true runs the message loop, false ends the application at once. An instrument
    // library the program cannot use ends it before any window opens, with status 1. From here
    // on, until the application is destroyed, its policy answers a call that does not return.
    bool InitInstance() override;
    int ExitInstance() override;

    void OnAppAbout();

private:
    bool m_bLibraryRefused = false;
    HungCallPolicy m_hungCallPolicy;
    InstrumentWaitPolicy* m_pPreviousPolicy = nullptr;
};

#endif
