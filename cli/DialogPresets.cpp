/*
 * Finds an option's default by asking its dialog. PresetAnswer makes a fresh dialog, initialises
 * it against an UnseenControls object, then reads that object. ListSpellings decides whether the
 * control is read as text or as a list index.
 */
#include "DialogPresets.h"

#include <memory>
#include <vector>

#include "AnsweringUserInterface.h"
#include "ConfigDlg.h"
#include "FastSweepDlg.h"
#include "SlowSweepDlg.h"
#include "TGLevelDlg.h"
#include "ZSFreqDlg.h"
#include "resource.h"

namespace {

// A new dialog on the template, as its command makes it; null for another template.
std::unique_ptr<CDialog> NewDialog(int templateId) {
    switch (templateId) {
        case IDD_CONFIG:
            return std::make_unique<CConfigDlg>();
        case IDD_SLOWSWEEP:
            return std::make_unique<CSlowSweepDlg>();
        case IDD_FASTSWEEP:
            return std::make_unique<CFastSweepDlg>();
        case IDD_ZSFREQ:
            return std::make_unique<CZSFreqDlg>();
        case IDD_TGLEVEL:
            return std::make_unique<CTGLevelDlg>();
        default:
            return nullptr;
    }
}

}  // namespace

std::string PresetAnswer(const DialogOption& option) {
    const std::unique_ptr<CDialog> dialog = NewDialog(option.templateId);
    if (!dialog) return {};
    UnseenControls controls;
    dialog->AttachControls(&controls);
    dialog->OnInitDialog();
    // The dialog is declared before the controls and so is destroyed after them; detaching keeps
    // it from outliving what it points to.
    dialog->AttachControls(nullptr);
    const std::vector<std::string> keys = ListSpellings(option);
    if (keys.empty()) return controls.GetWindowText(option.controlId);
    const int index = controls.GetCurSel(option.controlId);
    // With three keys, index 2 gives the last one, while -1 or 3 gives an empty string.
    return index >= 0 && static_cast<size_t>(index) < keys.size() ? keys[static_cast<size_t>(index)]
                                                                  : std::string();
}
