// "Fast Sweep Setup": center frequency and span in MHz and the FFT size's list index.
#ifndef SWEEPDEMO_DOCUMENT_FASTSWEEPDLG_H
#define SWEEPDEMO_DOCUMENT_FASTSWEEPDLG_H

#include "Dialog.h"

class CFastSweepDlg : public CDialog {
public:
    explicit CFastSweepDlg(CWnd* pParent = nullptr);

    double m_dCenterMHz = 350.0;
    double m_dSpanMHz = 100.0;
    int m_nFFTSizeIndex = 2;  // of kFastSweepFftSizes: 64

protected:
    // Any number is accepted, zero and negative values included.
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif
