// A user interface that plays scripts: each modal dialog takes the next queued script, which
// types into its fields, picks list items and presses its buttons through the dialog's real data
// exchange. Message boxes, failure reports and the busy cursor are recorded. Constructing one
// installs it; destroying it restores the previous one.
#ifndef SWEEPDEMO_TESTS_SCRIPTEDUSERINTERFACE_H
#define SWEEPDEMO_TESTS_SCRIPTEDUSERINTERFACE_H

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Dialog.h"
#include "DialogTemplates.h"
#include "UserInterface.h"

class ScriptedDialog : public DialogControls {
public:
    ScriptedDialog(CDialog& dialog, const DialogTemplate& dialogTemplate);

    // What the user does.
    void Type(int id, const std::string& text);
    void Select(int id, int index);
    // Presses OK: true when the exchange succeeded and the dialog closed.
    bool PressOK();
    void PressCancel();

    // What the user sees.
    std::string Text(int id) const;
    int Selection(int id) const;
    int FocusId() const { return m_focusId; }
    struct Refusal {
        int id;
        std::string message;
    };
    const std::vector<Refusal>& Refusals() const { return m_refusals; }
    bool Closed() const { return m_closed; }
    intptr_t Result() const { return m_result; }
    int TemplateId() const { return m_template.id; }

    // DialogControls
    std::string GetWindowText(int id) const override;
    void SetWindowText(int id, const std::string& text) override;
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override;
    void Refuse(int id, const std::string& message) override;

private:
    const DialogControl* Find(int id, ControlKind kind) const;

    CDialog& m_dialog;
    const DialogTemplate& m_template;
    std::map<int, std::string> m_texts;
    std::map<int, int> m_selections;
    std::vector<Refusal> m_refusals;
    int m_focusId = 0;
    bool m_closed = false;
    intptr_t m_result = 2;
};

class ScriptedUserInterface : public UserInterface {
public:
    using DialogScript = std::function<void(ScriptedDialog&)>;
    struct MessageBoxShown {
        std::string text;
        std::string caption;
        unsigned type;
    };

    ScriptedUserInterface();
    ~ScriptedUserInterface() override;

    // The next dialog must be on this template and is played by `script`.
    void ExpectDialog(int templateId, DialogScript script);
    // The next dialog is confirmed with whatever it opened with / is cancelled.
    void AcceptDialog(int templateId);
    void CancelDialog(int templateId);
    bool AllDialogsPlayed() const { return m_scripts.empty(); }

    intptr_t RunModal(CDialog& dialog) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void ReportFailure(const std::string& message) override;
    void SetMessageText(const std::string& text) override { messageTexts.push_back(text); }
    void BeginWaitCursor() override {
        ++waitCursorShown;
        ++waitDepth;
    }
    void EndWaitCursor() override { --waitDepth; }

    std::vector<MessageBoxShown> messageBoxes;
    std::vector<std::string> failures;
    std::vector<std::string> messageTexts;  // the message pane's texts, in order
    std::vector<int> dialogsRun;
    int waitCursorShown = 0;
    int waitDepth = 0;

private:
    struct Expected {
        int templateId;
        DialogScript script;
    };
    std::deque<Expected> m_scripts;
    UserInterface* m_previous;
};

#endif
