// "Configure": the analyzer's front end, each member the index of one list's selection.
#ifndef SWEEPDEMO_DOCUMENT_CONFIGDLG_H
#define SWEEPDEMO_DOCUMENT_CONFIGDLG_H

#include "Dialog.h"

class CConfigDlg : public CDialog {
public:
    explicit CConfigDlg(CWnd* pParent = nullptr);

    // The presets: a new dialog, made for every Configure, always opens on them.
    int m_nAttenIndex = 2;        // 0 dB, 5 dB, 10 dB, 15 dB
    int m_nMixerIndex = 1;        // < 150 MHz, >150 MHz
    int m_nSensitivityIndex = 1;  // Low, Mid, High
    int m_nDecimationIndex = 0;   // 1, 2, 4, 8, 16

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif
