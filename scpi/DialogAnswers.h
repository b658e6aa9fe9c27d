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

// Opens the dialog on its presets, enters the answers and presses OK: nothing when it was
// confirmed (its members then hold what it read, and `read` what its controls held), else the
// reason it gave.
std::optional<std::string> ConfirmDialog(CDialog& dialog, const ControlAnswers& answers,
                                         ControlAnswers* read = nullptr);

}  // namespace scpi

#endif
