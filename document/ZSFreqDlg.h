// "Choose Center Frequency": where the I/Q capture tunes, in MHz.
#ifndef SWEEPDEMO_DOCUMENT_ZSFREQDLG_H
#define SWEEPDEMO_DOCUMENT_ZSFREQDLG_H

#include "Dialog.h"

class CZSFreqDlg : public CDialog {
public:
    explicit CZSFreqDlg(CWnd* pParent = nullptr);

    double m_dCenterMHz = 0.0;

protected:
    // On OK the center must lie in [0, 4400] MHz.
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif
