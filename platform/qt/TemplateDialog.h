// A real dialog laid out from a dialog template: its controls at their dialog-unit positions in
// the template's font, the default button, the tab order of the template, and the data exchange
// of the CDialog it shows. OK runs the exchange and closes only when no field was refused;
// Cancel, Escape and the close box close without it.
#ifndef SWEEPDEMO_PLATFORM_QT_TEMPLATEDIALOG_H
#define SWEEPDEMO_PLATFORM_QT_TEMPLATEDIALOG_H

#include <QDialog>
#include <map>
#include <string>

#include "Dialog.h"
#include "DialogTemplates.h"

class TemplateDialog : public QDialog, public DialogControls {
public:
    TemplateDialog(CDialog& dialog, const DialogTemplate& dialogTemplate, QWidget* parent);

    // The control with this id (buttons, edit fields, lists); null for labels, icons and ids
    // the template does not have.
    QWidget* Control(int id) const;

    // Pixels of a dialog-unit distance across and down, in this dialog's font.
    int UnitsToPixelsX(int units) const;
    int UnitsToPixelsY(int units) const;

    std::string GetWindowText(int id) const override;
    void SetWindowText(int id, const std::string& text) override;
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override;
    // Explains the refusal in a message box, then gives the control the focus, text selected.
    void Refuse(int id, const std::string& message) override;

protected:
    void accept() override;

private:
    QWidget* CreateControl(const DialogControl& control);

    CDialog& m_dialog;
    int m_baseUnitX = 0;
    int m_baseUnitY = 0;
    std::map<int, QWidget*> m_controls;
};

#endif
