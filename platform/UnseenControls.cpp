/*
 * Answers reads from maps keyed by control id, using find so that asking about an unwritten
 * control adds no entry.
 */
#include "UnseenControls.h"

std::string UnseenControls::GetWindowText(int id) const {
    const auto it = texts.find(id);
    return it == texts.end() ? std::string() : it->second;
}

int UnseenControls::GetCurSel(int id) const {
    const auto it = selections.find(id);
    return it == selections.end() ? -1 : it->second;
}

void UnseenControls::Refuse(int id, const std::string& message) {
    if (!refused) refused = std::make_pair(id, message);
}
