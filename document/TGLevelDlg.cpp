/*
 * Exchanges the attenuation with its edit field, then holds it to the range 0 to
 * kTGMaxAttenuationDb.
 */
#include "TGLevelDlg.h"

#include "DataExchange.h"
#include "InstrumentFacts.h"
#include "resource.h"

CTGLevelDlg::CTGLevelDlg(CWnd* pParent) : CDialog(IDD_TGLEVEL, pParent) {}

void CTGLevelDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TG_ATTEN, m_nAttenuationDb);
    DDV_MinMaxInt(pDX, m_nAttenuationDb, 0, kTGMaxAttenuationDb);
}
