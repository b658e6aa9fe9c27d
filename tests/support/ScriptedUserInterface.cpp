/*
 * Plays the user's part in modal dialogs. A test queues scripts, and RunModal takes the front one,
 * attaches a ScriptedDialog as the dialog's controls, lets the dialog initialise itself and then
 * runs the script on it. Mistakes are reported as gtest failures that do not stop the run.
 * Dialogs, message boxes and failure reports also go into the shared event log, which shows their
 * order among other events.
 */
#include "ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include "EventLog.h"

ScriptedDialog::ScriptedDialog(CDialog& dialog, const DialogTemplate& dialogTemplate)
    : m_dialog(dialog), m_template(dialogTemplate) {}

// Id and kind must both match: asking for a list by the id of an edit field is a test failure and
// gives null.
const DialogControl* ScriptedDialog::Find(int id, ControlKind kind) const {
    for (const DialogControl& control : m_template.controls) {
        if (control.id == id && control.kind == kind) return &control;
    }
    ADD_FAILURE() << "dialog " << m_template.id << " has no such control " << id;
    return nullptr;
}

void ScriptedDialog::Type(int id, const std::string& text) {
    if (Find(id, ControlKind::Edit) != nullptr) m_texts[id] = text;
}

void ScriptedDialog::Select(int id, int index) {
    const DialogControl* list = Find(id, ControlKind::DropList);
    if (list == nullptr) return;
    // For a list of three items, 0 to 2 pass. The check does not return, so another index is
    // reported and still stored.
    EXPECT_TRUE(index >= 0 && static_cast<size_t>(index) < list->items.size())
        << "list " << id << " has no item " << index;
    m_selections[id] = index;
}

bool ScriptedDialog::PressOK() {
    EXPECT_FALSE(m_closed) << "OK pressed on a closed dialog";
    // When OnOK returns false the dialog stays open, so a script can correct a field and press
    // again.
    if (m_closed || !m_dialog.OnOK()) return false;
    m_closed = true;
    m_result = 1;
    return true;
}

// OnOK is not called, so cancelling exchanges no data.
void ScriptedDialog::PressCancel() {
    m_closed = true;
    m_result = 2;
}

std::string ScriptedDialog::Text(int id) const {
    const auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

// -1 means nothing was selected yet. Unlike GetCurSel, this does not check that the list exists.
int ScriptedDialog::Selection(int id) const {
    const auto it = m_selections.find(id);
    return it == m_selections.end() ? -1 : it->second;
}

std::string ScriptedDialog::GetWindowText(int id) const {
    // Called only for the failure it records when the field is missing.
    Find(id, ControlKind::Edit);
    return Text(id);
}

void ScriptedDialog::SetWindowText(int id, const std::string& text) {
    Type(id, text);
}

int ScriptedDialog::GetCurSel(int id) const {
    Find(id, ControlKind::DropList);
    return Selection(id);
}

void ScriptedDialog::SetCurSel(int id, int index) {
    Select(id, index);
}

void ScriptedDialog::Refuse(int id, const std::string& message) {
    m_refusals.push_back({id, message});
    m_focusId = id;
}

ScriptedUserInterface::ScriptedUserInterface() : m_previous(UserInterface::Install(this)) {}

// Restores the interface found at construction, so nested instances must be destroyed in reverse
// order.
ScriptedUserInterface::~ScriptedUserInterface() {
    UserInterface::Install(m_previous);
    EXPECT_TRUE(m_scripts.empty()) << m_scripts.size() << " expected dialog(s) never opened";
}

void ScriptedUserInterface::ExpectDialog(int templateId, DialogScript script) {
    m_scripts.push_back({templateId, std::move(script)});
}

void ScriptedUserInterface::AcceptDialog(int templateId) {
    ExpectDialog(templateId, [](ScriptedDialog& d) { EXPECT_TRUE(d.PressOK()); });
}

void ScriptedUserInterface::CancelDialog(int templateId) {
    ExpectDialog(templateId, [](ScriptedDialog& d) { d.PressCancel(); });
}

intptr_t ScriptedUserInterface::RunModal(CDialog& dialog) {
    dialogsRun.push_back(dialog.GetTemplateId());
    fake::events().push_back("Dialog " + std::to_string(dialog.GetTemplateId()));
    // An unplanned dialog fails the test and is answered like a cancelled one, so the code that
    // opened it can go on.
    if (m_scripts.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.GetTemplateId();
        return 2;
    }
    // Taken off the queue before it plays, so that a dialog opened from within this one finds its
    // own script in front.
    Expected expected = std::move(m_scripts.front());
    m_scripts.pop_front();
    EXPECT_EQ(expected.templateId, dialog.GetTemplateId());
    const DialogTemplate* dialogTemplate = FindDialogTemplate(dialog.GetTemplateId());
    if (dialogTemplate == nullptr) {
        ADD_FAILURE() << "no template " << dialog.GetTemplateId();
        return 2;
    }
    ScriptedDialog played(dialog, *dialogTemplate);
    // Attached before OnInitDialog so that the values it sets land in `played`, and detached below
    // before `played` is destroyed.
    dialog.AttachControls(&played);
    dialog.OnInitDialog();
    expected.script(played);
    dialog.AttachControls(nullptr);
    // A script that presses no button counts as a cancel.
    return played.Closed() ? played.Result() : 2;
}

int ScriptedUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                      unsigned type) {
    messageBoxes.push_back({text, caption, type});
    fake::events().push_back("MessageBox " + caption);
    // Every box gets the answer 1, whatever buttons `type` asks for.
    return 1;
}

void ScriptedUserInterface::ReportFailure(const std::string& message) {
    failures.push_back(message);
    fake::events().push_back("Failure");
}
