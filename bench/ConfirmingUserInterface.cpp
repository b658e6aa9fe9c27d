/*
 * Runs a dialog without a screen: it stands in for the dialog's controls, lets the dialog fill
 * them, overwrites them with the stored answers and presses OK. Answers are kept by template and
 * control, so they serve each later run of that template.
 */
#include "ConfirmingUserInterface.h"

#include <cstdio>

#include "resource.h"

void ConfirmingUserInterface::Answer(int templateId, int controlId, const std::string& text) {
    m_answers[templateId][controlId] = text;
}

void ConfirmingUserInterface::Select(int templateId, int controlId, int index) {
    m_choices[templateId][controlId] = index;
}

intptr_t ConfirmingUserInterface::RunModal(CDialog& dialog) {
    // Values left by the previous dialog must not show up under the same control ids.
    m_texts.clear();
    m_selections.clear();
    dialog.AttachControls(this);
    dialog.OnInitDialog();
    // After OnInitDialog, or the presets would overwrite the answers. A template without answers
    // keeps its presets.
    for (const auto& [id, text] : m_answers[dialog.GetTemplateId()]) m_texts[id] = text;
    for (const auto& [id, index] : m_choices[dialog.GetTemplateId()]) m_selections[id] = index;
    const bool confirmed = dialog.OnOK();
    dialog.AttachControls(nullptr);
    return confirmed ? IDOK : IDCANCEL;
}

int ConfirmingUserInterface::MessageBox(const std::string&, const std::string&, unsigned) {
    return IDOK;
}

void ConfirmingUserInterface::ReportFailure(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
}

std::string ConfirmingUserInterface::GetWindowText(int id) const {
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

int ConfirmingUserInterface::GetCurSel(int id) const {
    const auto it = m_selections.find(id);
    // -1 stands for no selection.
    return it == m_selections.end() ? -1 : it->second;
}

void ConfirmingUserInterface::Refuse(int id, const std::string& message) {
    std::fprintf(stderr, "control %d refused: %s\n", id, message.c_str());
}
