/*
 * Plays a user against the dialogs' own code. RunModal looks up the dialog's template, attaches a
 * FuzzControls built on it, and alternates Play with OnOK until the dialog accepts, the tries run
 * out or a flag ends it. The controls hold the texts and selections in between, and stop the run
 * when a dialog addresses an id its template lacks or uses it as the wrong kind. The object is the
 * installed interface from construction to destruction, so nested ones must end in reverse order.
 */
#include "FuzzUserInterface.h"

#include <map>
#include <string>

#include "Dialog.h"
#include "DialogTemplates.h"
#include "FuzzCheck.h"
#include "FuzzInput.h"
#include "resource.h"

namespace {

constexpr int kAttemptsPerDialog = 3;
const char* const kTypicalTexts[] = {
    "315", "0.01", "4399", "4399.01", "0",   "-1",    "1e999", "1e-999",
    "nan", "inf",  "-inf", "1,5",     "",    " ",     "abc",   "+5",
    "-0",  "4400", "0x10", "1.5.",    " 7 ", "\t8\n", "1e308", "-1e308",
};
constexpr uint32_t kTypicalTextCount = sizeof kTypicalTexts / sizeof kTypicalTexts[0];

// The controls of one dialog on the fuzzer's screen.
class FuzzControls : public DialogControls {
public:
    explicit FuzzControls(const DialogTemplate& dialogTemplate) : m_template(dialogTemplate) {}

    std::string GetWindowText(int id) const override {
        FUZZ_CHECK(Has(id, ControlKind::Edit));
        // An edit never written reads as empty, and a list never set as -1, nothing selected.
        const auto it = m_texts.find(id);
        return it == m_texts.end() ? std::string() : it->second;
    }
    void SetWindowText(int id, const std::string& text) override {
        FUZZ_CHECK(Has(id, ControlKind::Edit));
        m_texts[id] = text;
    }
    int GetCurSel(int id) const override {
        FUZZ_CHECK(Has(id, ControlKind::DropList));
        const auto it = m_selections.find(id);
        return it == m_selections.end() ? -1 : it->second;
    }
    void SetCurSel(int id, int index) override {
        FUZZ_CHECK(Has(id, ControlKind::DropList));
        m_selections[id] = index;
    }
    void Refuse(int id, const std::string& message) override {
        FUZZ_CHECK(Has(id, ControlKind::Edit) || Has(id, ControlKind::DropList));
        FUZZ_CHECK(!message.empty());
    }

    // What the user changes before pressing OK.
    void Play(FuzzInput& input) {
        for (const DialogControl& control : m_template.controls) {
            // A clear flag leaves the control as the dialog or an earlier attempt set it.
            if (!input.Flag()) continue;
            if (control.kind == ControlKind::Edit) {
                m_texts[control.id] =
                    input.Flag() ? kTypicalTexts[input.Below(kTypicalTextCount)] : input.Text(64);
            } else if (control.kind == ControlKind::DropList) {
                // Nothing picked (-1) as well as every item.
                const auto items = static_cast<uint32_t>(control.items.size());
                // With 3 items, Below(4) gives 0 to 3, so the selection runs from -1 to 2.
                m_selections[control.id] = static_cast<int>(input.Below(items + 1)) - 1;
            }
        }
    }

private:
    bool Has(int id, ControlKind kind) const {
        for (const DialogControl& control : m_template.controls) {
            if (control.id == id && control.kind == kind) return true;
        }
        return false;
    }

    // Held by reference, so the template must outlive the controls.
    const DialogTemplate& m_template;
    std::map<int, std::string> m_texts;
    std::map<int, int> m_selections;
};

}  // namespace

FuzzUserInterface::FuzzUserInterface(FuzzInput& input)
    : m_input(input), m_previous(UserInterface::Install(this)) {}

FuzzUserInterface::~FuzzUserInterface() {
    UserInterface::Install(m_previous);
}

intptr_t FuzzUserInterface::RunModal(CDialog& dialog) {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(dialog.GetTemplateId());
    FUZZ_CHECK(dialogTemplate != nullptr);
    FuzzControls controls(*dialogTemplate);
    dialog.AttachControls(&controls);
    FUZZ_CHECK(dialog.OnInitDialog());
    intptr_t result = IDCANCEL;
    // Exhausted input reads as a false flag, so the dialog is then cancelled. After a refusal the
    // texts stay, and the next Play builds on them.
    for (int attempt = 0; attempt < kAttemptsPerDialog && m_input.Flag(); ++attempt) {
        controls.Play(m_input);
        if (dialog.OnOK()) {
            result = IDOK;
            break;
        }
    }
    // The controls are local to this call, so the dialog must not keep a pointer to them.
    dialog.AttachControls(nullptr);
    // Running out of attempts counts as a cancel too, and the document fuzzer then expects an
    // unchanged document.
    ++(result == IDOK ? dialogsConfirmed : dialogsCancelled);
    return result;
}

int FuzzUserInterface::MessageBox(const std::string&, const std::string&, unsigned) {
    return IDOK;
}

void FuzzUserInterface::ReportFailure(const std::string& message) {
    FUZZ_CHECK(!message.empty());
    ++failures;
}
