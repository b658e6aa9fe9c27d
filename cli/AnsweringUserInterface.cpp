/*
 * Takes the place of the windows when the program runs from a command line. Each modal dialog is
 * filled from prepared answers, confirmed at once and detached again, and message boxes become
 * lines on standard error. The first refused answer and the first reported failure stay in the
 * object, and later ones do not replace them, so a caller can read them once a command has
 * returned.
 */
#include "AnsweringUserInterface.h"

#include <unistd.h>

#include <algorithm>

#include "resource.h"

namespace {

// Message box texts use CR LF line breaks; a terminal wants LF.
std::string TerminalText(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

}  // namespace

AnsweringUserInterface::AnsweringUserInterface(const std::map<int, DialogAnswers>& answers,
                                               bool waitAtPrompts, std::FILE* input)
    : m_answers(answers),
      m_waitAtPrompts(waitAtPrompts),
      m_input(input),
      m_progress(stderr, isatty(STDERR_FILENO) == 1) {}

intptr_t AnsweringUserInterface::RunModal(CDialog& dialog) {
    UnseenControls controls;
    dialog.AttachControls(&controls);
    dialog.OnInitDialog();
    const auto answers = m_answers.find(dialog.GetTemplateId());
    // Answers go in after OnInitDialog, so they replace whatever the dialog put in those controls;
    // a control without an answer keeps its value.
    if (answers != m_answers.end()) {
        for (const auto& [id, text] : answers->second.texts) controls.texts[id] = text;
        for (const auto& [id, index] : answers->second.selections) controls.selections[id] = index;
    }
    const bool confirmed = dialog.OnOK();
    dialog.AttachControls(nullptr);
    if (confirmed) return IDOK;
    if (!m_refusal && controls.refused) {
        std::string option;
        if (answers != m_answers.end()) {
            const auto it = answers->second.optionOfControl.find(controls.refused->first);
            if (it != answers->second.optionOfControl.end()) option = it->second + ": ";
        }
        m_refusal = option + controls.refused->second;
    }
    return IDCANCEL;
}

int AnsweringUserInterface::MessageBox(const std::string& text, const std::string& caption,
                                       unsigned) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), TerminalText(text).c_str());
    if (m_waitAtPrompts && caption == "USER ACTION") {
        std::fputs("Press Enter to continue.\n", stderr);
        // End of input ends the wait as a newline does, so a closed input cannot hang the run.
        for (int c = std::fgetc(m_input); c != '\n' && c != EOF; c = std::fgetc(m_input)) {
        }
    }
    return IDOK;
}

void AnsweringUserInterface::ReportFailure(const std::string& message) {
    if (!m_failure) m_failure = message;
}

void AnsweringUserInterface::RunBlocking(const std::string& waitingFor,
                                         const std::function<void()>& call) {
    // Naming the base class makes its version do the call, where a plain call would come back here
    // without end.
    m_progress.Run(waitingFor, [&] { UserInterface::RunBlocking(waitingFor, call); });
}
