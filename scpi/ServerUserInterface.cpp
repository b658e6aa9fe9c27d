#include "ServerUserInterface.h"

#include "Dialog.h"
#include "resource.h"

namespace scpi {

void ServerUserInterface::StartCommand() {
    m_userActions = 0;
    m_refusal.reset();
    m_failure.reset();
}

intptr_t ServerUserInterface::RunModal(CDialog& dialog) {
    ControlAnswers read;
    const ControlAnswers answers =
        m_settings ? AnswersFor(dialog.GetTemplateId(), *m_settings) : ControlAnswers{};
    if (auto refusal = ConfirmDialog(dialog, answers, &read)) {
        if (!m_refusal) m_refusal = std::move(refusal);
        return IDCANCEL;
    }
    m_accepted[dialog.GetTemplateId()] = std::move(read);
    return IDOK;
}

int ServerUserInterface::MessageBox(const std::string&, const std::string& caption, unsigned) {
    // The first request to connect something is the command itself: the client sent it once the
    // connection was made. Each later one waits for the client.
    if (caption == "USER ACTION" && ++m_userActions > 1 && m_userAction) m_userAction();
    return IDOK;
}

void ServerUserInterface::ReportFailure(const std::string& message) {
    if (!m_failure) m_failure = message;
}

const ControlAnswers* ServerUserInterface::Accepted(int templateId) const {
    const auto it = m_accepted.find(templateId);
    return it == m_accepted.end() ? nullptr : &it->second;
}

}  // namespace scpi
