// The controls of a dialog nobody sees, for running a dialog's own exchange without a window:
// what the exchange writes is what it reads back, and its first refusal is kept.
#ifndef SWEEPDEMO_PLATFORM_UNSEENCONTROLS_H
#define SWEEPDEMO_PLATFORM_UNSEENCONTROLS_H

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Dialog.h"

class UnseenControls : public DialogControls {
public:
    // An empty text, or no selection (-1), for a control nothing was written to.
    std::string GetWindowText(int id) const override;
    void SetWindowText(int id, const std::string& text) override { texts[id] = text; }
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override { selections[id] = index; }
    void Refuse(int id, const std::string& message) override;

    std::map<int, std::string> texts;
    std::map<int, int> selections;
    std::optional<std::pair<int, std::string>> refused;  // the first refusal: control, message
};

#endif
