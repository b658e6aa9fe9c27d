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
#include "UnseenControls.h"
#include "UserInterface.h"
#include "WaitProgress.h"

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
