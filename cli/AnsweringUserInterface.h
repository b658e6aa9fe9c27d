// The user interface of the command line: dialogs are answered from the options through their
// own data exchange (so presets, range checks and refusals are the window's), message boxes go to
// standard error, and the tracking generator's prompts wait for Enter unless told not to. A long
// instrument call shows what it waits for on standard error when that is a terminal.
#ifndef SWEEPDEMO_CLI_ANSWERINGUSERINTERFACE_H
#define SWEEPDEMO_CLI_ANSWERINGUSERINTERFACE_H

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "CliOptions.h"
#include "Dialog.h"
#include "UserInterface.h"
#include "WaitProgress.h"

// The controls of a dialog nobody sees: what the exchange writes is what it reads back.
class AnsweredDialog : public DialogControls {
public:
    std::string GetWindowText(int id) const override;
    void SetWindowText(int id, const std::string& text) override { texts[id] = text; }
    int GetCurSel(int id) const override;
    void SetCurSel(int id, int index) override { selections[id] = index; }
    void Refuse(int id, const std::string& message) override;

    std::map<int, std::string> texts;
    std::map<int, int> selections;
    std::optional<std::pair<int, std::string>> refused;  // the first refusal
};

class AnsweringUserInterface : public UserInterface {
public:
    AnsweringUserInterface(const std::map<int, DialogAnswers>& answers, bool waitAtPrompts,
                           std::FILE* input);

    intptr_t RunModal(CDialog& dialog) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void ReportFailure(const std::string& message) override;
    void RunBlocking(const std::string& waitingFor, const std::function<void()>& call) override;

    // The message of the first refused answer, naming its option.
    const std::optional<std::string>& Refusal() const { return m_refusal; }
    const std::optional<std::string>& Failure() const { return m_failure; }

private:
    const std::map<int, DialogAnswers>& m_answers;
    bool m_waitAtPrompts;
    std::FILE* m_input;
    WaitProgress m_progress;
    std::optional<std::string> m_refusal;
    std::optional<std::string> m_failure;
};

#endif
