/*
 * Binds three members to the fast sweep's controls; one exchange routine serves both filling the
 * controls and reading them.
 */
#include "FastSweepDlg.h"

#include "DataExchange.h"
#include "resource.h"

CFastSweepDlg::CFastSweepDlg(CWnd* pParent) : CDialog(IDD_FASTSWEEP, pParent) {}

void CFastSweepDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FAST_CENTER, m_dCenterMHz);
    DDX_Text(pDX, IDC_FAST_SPAN, m_dSpanMHz);
    DDX_CBIndex(pDX, IDC_FAST_FFTSIZE, m_nFFTSizeIndex);
}
