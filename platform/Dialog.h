// A modal dialog built on a dialog template. DoModal hands it to the current user interface,
// which shows the controls of the template and calls back into the exchange below.
#ifndef SWEEPDEMO_PLATFORM_DIALOG_H
#define SWEEPDEMO_PLATFORM_DIALOG_H

#include <cstdint>
#include <string>

#include "CmdTarget.h"

class CDataExchange;
class CWnd;

// The live controls of a dialog on screen (or in a test script), by control id.
class DialogControls {
public:
    virtual ~DialogControls() = default;
    virtual std::string GetWindowText(int id) const = 0;
    virtual void SetWindowText(int id, const std::string& text) = 0;
    virtual int GetCurSel(int id) const = 0;
    virtual void SetCurSel(int id, int index) = 0;
    // Shows why the control's content was refused and gives it the focus, its text selected.
    virtual void Refuse(int id, const std::string& message) = 0;
};

class CDialog : public CCmdTarget {
public:
    explicit CDialog(int nIDTemplate, CWnd* pParentWnd = nullptr);

    int GetTemplateId() const { return m_nIDTemplate; }

    // IDOK (1) when the user confirmed and the exchange succeeded, IDCANCEL (2) otherwise.
    virtual intptr_t DoModal();

    // Called by the user interface while the controls exist.
    void AttachControls(DialogControls* controls) { m_pControls = controls; }
    // Members into the controls (false) or controls into the members, validating (true);
    // false when a field was refused.
    bool UpdateData(bool bSaveAndValidate = true);
    // When the dialog opens: fills the controls from the members.
    virtual bool OnInitDialog();
    // On OK: true when the exchange succeeded and the dialog may close.
    virtual bool OnOK();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);

private:
    int m_nIDTemplate;
    DialogControls* m_pControls = nullptr;
};

#endif
