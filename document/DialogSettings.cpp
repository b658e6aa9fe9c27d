#include "DialogSettings.h"

#include "Dialog.h"
#include "DialogTemplates.h"
#include "UnseenControls.h"
#include "resource.h"

namespace {

const DialogOption kConfigOptions[] = {
    {"--atten-db", IDD_CONFIG, IDC_CONFIG_ATTEN, "attenuator "},
    {"--mixer", IDD_CONFIG, IDC_CONFIG_MIXER, "mixer band "},
    {"--sensitivity", IDD_CONFIG, IDC_CONFIG_SENSITIVITY},
    {"--decimation", IDD_CONFIG, IDC_CONFIG_DECIMATION},
};
const DialogOption kSlowOptions[] = {
    {"--center-mhz", IDD_SLOWSWEEP, IDC_SLOW_CENTER},
    {"--span-khz", IDD_SLOWSWEEP, IDC_SLOW_SPAN},
    {"--fft", IDD_SLOWSWEEP, IDC_SLOW_FFTSIZE},
};
const DialogOption kFastOptions[] = {
    {"--center-mhz", IDD_FASTSWEEP, IDC_FAST_CENTER},
    {"--span-mhz", IDD_FASTSWEEP, IDC_FAST_SPAN},
    {"--fft", IDD_FASTSWEEP, IDC_FAST_FFTSIZE},
};
const DialogOption kIQOptions[] = {
    {"--center-mhz", IDD_ZSFREQ, IDC_ZS_CENTER},
};
const DialogOption kTGLevelOptions[] = {
    {"--tg-atten-db", IDD_TGLEVEL, IDC_TG_ATTEN},
};

}  // namespace

std::vector<std::string> ListSpellings(const DialogOption& option) {
    std::vector<std::string> spellings;
    const DialogTemplate* dialog = FindDialogTemplate(option.templateId);
    if (dialog == nullptr) return spellings;
    for (const DialogControl& control : dialog->controls) {
        // An edit field matches no drop list, so its result stays empty; DescribeConfirmedDialog
        // takes that as the sign to read text.
        if (control.id != option.controlId || control.kind != ControlKind::DropList) continue;
        for (const ListItem& item : control.items) spellings.emplace_back(item.key);
    }
    return spellings;
}

std::span<const DialogOption> DialogOptionsOf(int templateId) {
    switch (templateId) {
        case IDD_CONFIG:
            return kConfigOptions;
        case IDD_SLOWSWEEP:
            return kSlowOptions;
        case IDD_FASTSWEEP:
            return kFastOptions;
        case IDD_ZSFREQ:
            return kIQOptions;
        case IDD_TGLEVEL:
            return kTGLevelOptions;
        default:
            return {};
    }
}

std::string DescribeConfirmedDialog(CDialog& dialog) {
    UnseenControls controls;
    // Attached before UpdateData(false), which copies members to controls, and detached afterwards
    // because the collector lives only in this call.
    dialog.AttachControls(&controls);
    dialog.UpdateData(false);
    dialog.AttachControls(nullptr);
    std::string settings;
    for (const DialogOption& option : DialogOptionsOf(dialog.GetTemplateId())) {
        const std::vector<std::string> spellings = ListSpellings(option);
        std::string value;
        if (spellings.empty()) {
            value = controls.GetWindowText(option.controlId);
        } else {
            const int index = controls.GetCurSel(option.controlId);
            // No selection, or an index past the keys, leaves the option out of the line.
            if (index < 0 || static_cast<size_t>(index) >= spellings.size()) continue;
            value = spellings[static_cast<size_t>(index)];
        }
        if (!settings.empty()) settings += ' ';
        // Skips the two dashes that each table name starts with: "--fft" and key "1024" give
        // "fft=1024".
        settings.append(option.name + 2).append(1, '=').append(value);
    }
    return settings;
}
