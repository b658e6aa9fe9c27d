// A setup dialog answered without a window: its own data exchange reads the answers as OK would,
// so that its presets, range checks and refusals are the program's own.
#ifndef SWEEPDEMO_SCPI_DIALOGANSWERS_H
#define SWEEPDEMO_SCPI_DIALOGANSWERS_H

#include <map>
#include <optional>
#include <string>

#include "Dialog.h"

namespace scpi {

// What to type into a dialog's edit fields and choose in its lists, by control id; controls not
// named keep the dialog's presets.
struct ControlAnswers {
    std::map<int, std::string> texts;
    std::map<int, int> selections;
};

// The controls of a dialog nobody sees: what the exchange writes is what it reads back.
class AnsweredControls : public DialogControls {
public:
    std::string GetWindowText(int id) const override;
    void SetWindowText(int id, const std::string& text) override { texts[id] = text; }
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override { selections[id] = index; }
    void Refuse(int id, const std::string& message) override;

    std::map<int, std::string> texts;
    std::map<int, int> selections;
    std::optional<std::string> refusal;  // the first one
};

// Opens the dialog on its presets, enters the answers and presses OK: nothing when it was
// confirmed (its members then hold what it read, and `read` what its controls held), else the
// reason it gave.
std::optional<std::string> ConfirmDialog(CDialog& dialog, const ControlAnswers& answers,
                                         ControlAnswers* read = nullptr);

}  // namespace scpi

#endif
