#include "ServerUserInterface.h"

#include "Dialog.h"
#include "resource.h"

namespace scpi {

void ServerUserInterface::StartCommand() {
    userActions_ = 0;
    refusal_.reset();
    failure_.reset();
}

intptr_t ServerUserInterface::RunModal(CDialog& dialog) {
    ControlAnswers read;
    const ControlAnswers answers =
        settings_ ? AnswersFor(dialog.GetTemplateId(), *settings_) : ControlAnswers{};
    if (auto refusal = ConfirmDialog(dialog, answers, &read)) {
        if (!refusal_) refusal_ = std::move(refusal);
        return IDCANCEL;
    }
    accepted_[dialog.GetTemplateId()] = std::move(read);
    return IDOK;
}

int ServerUserInterface::MessageBox(const std::string&, const std::string& caption, unsigned) {
    // The first request to connect something is the command itself: the client sent it once the
    // connection was made. Each later one waits for the client.
    if (caption == "USER ACTION" && ++userActions_ > 1 && userAction_) userAction_();
    return IDOK;
}

void ServerUserInterface::ReportFailure(const std::string& message) {
    if (!failure_) failure_ = message;
}

const ControlAnswers* ServerUserInterface::Accepted(int templateId) const {
    const auto it = accepted_.find(templateId);
    return it == accepted_.end() ? nullptr : &it->second;
}

}  // namespace scpi
