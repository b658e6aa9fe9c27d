/*
 * Runs a dialog through the current user interface and turns the exception of a refused field into
 * a false return.
 */
#include "Dialog.h"

#include "DataExchange.h"
#include "UserInterface.h"

CDialog::CDialog(int nIDTemplate, CWnd*) : m_nIDTemplate(nIDTemplate) {}

intptr_t CDialog::DoModal() {
    return UserInterface::Current().RunModal(*this);
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
    // Controls must be attached first; without them nothing is exchanged and OnOK reports failure.
    if (m_pControls == nullptr) return false;
    CDataExchange dx(*m_pControls, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeRefused&) {
        return false;
    }
    return true;
}

bool CDialog::OnInitDialog() {
    return UpdateData(false);
}

bool CDialog::OnOK() {
    return UpdateData(true);
}

void CDialog::DoDataExchange(CDataExchange*) {}
