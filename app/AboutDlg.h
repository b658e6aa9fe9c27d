// The about box on template 100: the icon, the name and version, and one OK button. It
// exchanges no data and has no handlers of its own.
#ifndef SWEEPDEMO_APP_ABOUTDLG_H
#define SWEEPDEMO_APP_ABOUTDLG_H

#include "Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    ~CAboutDlg() override;
};

#endif
