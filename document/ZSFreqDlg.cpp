/*
 * Exchanges the center frequency with its field, then checks its range; 4400 MHz equals
 * kMaxFrequencyHz.
 */
#include "ZSFreqDlg.h"

#include "DataExchange.h"
#include "resource.h"

CZSFreqDlg::CZSFreqDlg(CWnd* pParent) : CDialog(IDD_ZSFREQ, pParent) {}

void CZSFreqDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ZS_CENTER, m_dCenterMHz);
    DDV_MinMaxDouble(pDX, m_dCenterMHz, 0.0, 4400.0);
}
