// The user interface of the server: the setup dialogs are answered from the analyzer's settings
// through their own data exchange, message boxes are nobody's to click (a prompt of the tracking
// generator waits for the client that asked for the sweep), and failures are kept for the client.
// The instrument calls are made directly, on the thread that runs the command.
#ifndef SWEEPDEMO_SCPI_SERVERUSERINTERFACE_H
#define SWEEPDEMO_SCPI_SERVERUSERINTERFACE_H

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "AnalyzerSettings.h"
#include "UserInterface.h"

namespace scpi {

class ServerUserInterface : public UserInterface {
public:
    // The settings the dialogs are answered from, for the command about to run; without them a
    // dialog is confirmed on its presets.
    void Answer(std::optional<AnalyzerSettings> settings) { m_settings = std::move(settings); }
    // Called at a prompt that asks the user to change the connections ("USER ACTION") after the
    // first such prompt of a command; returns when the client says it did.
    void OnUserAction(std::function<void()> wait) { m_userAction = std::move(wait); }
    // Forgets what the last command left: failures, refusals, prompts seen.
    void StartCommand();

    intptr_t RunModal(CDialog& dialog) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override;
    void ReportFailure(const std::string& message) override;

    // What a dialog answered when it was last confirmed.
    const ControlAnswers* Accepted(int templateId) const;
    const std::optional<std::string>& Refusal() const { return m_refusal; }
    const std::optional<std::string>& Failure() const { return m_failure; }

private:
    std::optional<AnalyzerSettings> m_settings;
    std::function<void()> m_userAction;
    int m_userActions = 0;
    std::map<int, ControlAnswers> m_accepted;
    std::optional<std::string> m_refusal;
    std::optional<std::string> m_failure;
};

}  // namespace scpi

#endif
