/*
 * Takes a dialog through its opening and its OK with controls held in memory, and returns its
 * refusal, if there is one.
 */
#include "DialogAnswers.h"

#include "UnseenControls.h"

namespace scpi {

std::optional<std::string> ConfirmDialog(CDialog& dialog, const ControlAnswers& answers,
                                         ControlAnswers* read) {
    UnseenControls controls;
    dialog.AttachControls(&controls);
    dialog.OnInitDialog();
    // Entered after OnInitDialog, so that the presets it sets cannot overwrite the answers.
    for (const auto& [id, text] : answers.texts) controls.texts[id] = text;
    for (const auto& [id, index] : answers.selections) controls.selections[id] = index;
    const bool confirmed = dialog.OnOK();
    // The controls are local to this call, so the dialog must not keep their address.
    dialog.AttachControls(nullptr);
    if (confirmed) {
        if (read != nullptr) *read = ControlAnswers{controls.texts, controls.selections};
        return std::nullopt;
    }
    return controls.refused ? controls.refused->second : "The dialog refused the settings.";
}

}  // namespace scpi
