// A user interface that confirms every dialog at once, with the texts and list selections given
// for its controls typed in over the presets; message boxes are answered OK. It is also the
// controls of the dialog it runs: what the exchange writes is what it reads back.
#ifndef SWEEPDEMO_BENCH_CONFIRMINGUSERINTERFACE_H
#define SWEEPDEMO_BENCH_CONFIRMINGUSERINTERFACE_H

#include <map>
#include <string>

#include "Dialog.h"
#include "UserInterface.h"

class ConfirmingUserInterface : public UserInterface, public DialogControls {
public:
    // What to type into a dialog of this template before pressing OK.
    void Answer(int templateId, int controlId, const std::string& text);
    void Select(int templateId, int controlId, int index);

    intptr_t RunModal(CDialog& dialog) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void ReportFailure(const std::string& message) override;

    std::string GetWindowText(int id) const override;
    void SetWindowText(int id, const std::string& text) override { m_texts[id] = text; }
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override { m_selections[id] = index; }
    void Refuse(int id, const std::string& message) override;

private:
    std::map<int, std::map<int, std::string>> m_answers;
    std::map<int, std::map<int, int>> m_choices;
    std::map<int, std::string> m_texts;
    std::map<int, int> m_selections;
};

#endif
