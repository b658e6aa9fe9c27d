// "Tracking Generator Level": the generator's output attenuation, in whole dB below its full
// output.
#ifndef SWEEPDEMO_DOCUMENT_TGLEVELDLG_H
#define SWEEPDEMO_DOCUMENT_TGLEVELDLG_H

#include "Dialog.h"

class CTGLevelDlg : public CDialog {
public:
    explicit CTGLevelDlg(CWnd* pParent = nullptr);

    // The generator's attenuation after Initialize; the command opens the dialog on the current
    // one.
    int m_nAttenuationDb = 30;

protected:
    // On OK the attenuation must be a whole number in [0, 70].
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif
