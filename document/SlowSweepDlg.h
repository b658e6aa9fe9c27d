// "Slow Sweep Setup": center frequency in MHz, span in kHz and the FFT size's list index.
#ifndef SWEEPDEMO_DOCUMENT_SLOWSWEEPDLG_H
#define SWEEPDEMO_DOCUMENT_SLOWSWEEPDLG_H

#include "Dialog.h"

class CSlowSweepDlg : public CDialog {
public:
    explicit CSlowSweepDlg(CWnd* pParent = nullptr);

    // The presets put the 315 MHz test signal the instructions ask for in the middle.
    double m_dCenterMHz = 315.0;
    double m_dSpanKHz = 100.0;
    int m_nFFTSizeIndex = 4;  // of kSlowSweepFftSizes: 1024

protected:
    // On OK the center must lie in [0.01, 4399] MHz and the span in [0.1, 1000] kHz.
    void DoDataExchange(CDataExchange* pDX) override;
};

#endif
