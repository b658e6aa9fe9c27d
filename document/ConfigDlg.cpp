/*
 * Each exchange runs the base class's part, then carries four combo box selections to or from
 * their index members, in the direction pDX holds.
 */
#include "ConfigDlg.h"

#include "DataExchange.h"
#include "resource.h"

CConfigDlg::CConfigDlg(CWnd* pParent) : CDialog(IDD_CONFIG, pParent) {}

void CConfigDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_CBIndex(pDX, IDC_CONFIG_ATTEN, m_nAttenIndex);
    DDX_CBIndex(pDX, IDC_CONFIG_MIXER, m_nMixerIndex);
    DDX_CBIndex(pDX, IDC_CONFIG_SENSITIVITY, m_nSensitivityIndex);
    DDX_CBIndex(pDX, IDC_CONFIG_DECIMATION, m_nDecimationIndex);
}
