/*
 * Binds three members to the slow sweep's controls, limiting center and span.
 */
#include "SlowSweepDlg.h"

#include "DataExchange.h"
#include "resource.h"

CSlowSweepDlg::CSlowSweepDlg(CWnd* pParent) : CDialog(IDD_SLOWSWEEP, pParent) {}

void CSlowSweepDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SLOW_CENTER, m_dCenterMHz);
    // Follows its own field's exchange directly, because it checks the value just read.
    DDV_MinMaxDouble(pDX, m_dCenterMHz, 0.01, 4399.0);
    DDX_Text(pDX, IDC_SLOW_SPAN, m_dSpanKHz);
    DDV_MinMaxDouble(pDX, m_dSpanKHz, 0.1, 1000.0);
    DDX_CBIndex(pDX, IDC_SLOW_FFTSIZE, m_nFFTSizeIndex);
}
