#include "ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include "EventLog.h"

ScriptedDialog::ScriptedDialog(CDialog& dialog, const DialogTemplate& dialogTemplate)
    : dialog_(dialog), template_(dialogTemplate) {}

const DialogControl* ScriptedDialog::Find(int id, ControlKind kind) const {
    for (const DialogControl& control : template_.controls) {
        if (control.id == id && control.kind == kind) return &control;
    }
    ADD_FAILURE() << "dialog " << template_.id << " has no such control " << id;
    return nullptr;
}

void ScriptedDialog::Type(int id, const std::string& text) {
    if (Find(id, ControlKind::Edit) != nullptr) texts_[id] = text;
}

void ScriptedDialog::Select(int id, int index) {
    const DialogControl* list = Find(id, ControlKind::DropList);
    if (list == nullptr) return;
    EXPECT_TRUE(index >= 0 && static_cast<size_t>(index) < list->items.size())
        << "list " << id << " has no item " << index;
    selections_[id] = index;
}

bool ScriptedDialog::PressOK() {
    EXPECT_FALSE(closed_) << "OK pressed on a closed dialog";
    if (closed_ || !dialog_.OnOK()) return false;
    closed_ = true;
    result_ = 1;
    return true;
}

void ScriptedDialog::PressCancel() {
    closed_ = true;
    result_ = 2;
}

std::string ScriptedDialog::Text(int id) const {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

int ScriptedDialog::Selection(int id) const {
    const auto it = selections_.find(id);
    return it == selections_.end() ? -1 : it->second;
}

std::string ScriptedDialog::GetWindowText(int id) const {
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
    refusals_.push_back({id, message});
    focusId_ = id;
}

ScriptedUserInterface::ScriptedUserInterface() : previous_(UserInterface::Install(this)) {}

ScriptedUserInterface::~ScriptedUserInterface() {
    UserInterface::Install(previous_);
    EXPECT_TRUE(scripts_.empty()) << scripts_.size() << " expected dialog(s) never opened";
}

void ScriptedUserInterface::ExpectDialog(int templateId, DialogScript script) {
    scripts_.push_back({templateId, std::move(script)});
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
    if (scripts_.empty()) {
        ADD_FAILURE() << "unexpected dialog " << dialog.GetTemplateId();
        return 2;
    }
    Expected expected = std::move(scripts_.front());
    scripts_.pop_front();
    EXPECT_EQ(expected.templateId, dialog.GetTemplateId());
    const DialogTemplate* dialogTemplate = FindDialogTemplate(dialog.GetTemplateId());
    if (dialogTemplate == nullptr) {
        ADD_FAILURE() << "no template " << dialog.GetTemplateId();
        return 2;
    }
    ScriptedDialog played(dialog, *dialogTemplate);
    dialog.AttachControls(&played);
    dialog.OnInitDialog();
    expected.script(played);
    dialog.AttachControls(nullptr);
    return played.Closed() ? played.Result() : 2;
}

int ScriptedUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                      unsigned type) {
    messageBoxes.push_back({text, caption, type});
    fake::events().push_back("MessageBox " + caption);
    return 1;
}

void ScriptedUserInterface::ReportFailure(const std::string& message) {
    failures.push_back(message);
    fake::events().push_back("Failure");
}
