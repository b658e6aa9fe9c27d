#include "DialogAnswers.h"

namespace scpi {

std::string AnsweredControls::GetWindowText(int id) const {
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

int AnsweredControls::GetCurSel(int id) const {
    const auto it = selections.find(id);
    return it == selections.end() ? -1 : it->second;
}

void AnsweredControls::Refuse(int, const std::string& message) {
    if (!refusal) refusal = message;
}

std::optional<std::string> ConfirmDialog(CDialog& dialog, const ControlAnswers& answers,
                                         ControlAnswers* read) {
    AnsweredControls controls;
    dialog.AttachControls(&controls);
    dialog.OnInitDialog();
    for (const auto& [id, text] : answers.texts) controls.texts[id] = text;
    for (const auto& [id, index] : answers.selections) controls.selections[id] = index;
    const bool confirmed = dialog.OnOK();
    dialog.AttachControls(nullptr);
    if (confirmed) {
        if (read != nullptr) *read = ControlAnswers{controls.texts, controls.selections};
        return std::nullopt;
    }
    return controls.refusal.value_or("The dialog refused the settings.");
}

}  // namespace scpi
