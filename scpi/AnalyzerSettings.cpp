/*
 * Translates between the settings, held in Hz and list indexes, and the setup dialogs, which work
 * in MHz, kHz and text. AnswersFor turns settings into control values for one template; the
 * Confirm functions pass those through a dialog and copy back what it read, so the values they
 * store have met its checks. PresetSettings starts from the dialogs' defaults, and the list
 * functions relate drop-down items to numbers through their keys.
 */
#include "AnalyzerSettings.h"

#include <cctype>

#include "DialogSettings.h"
#include "DialogTemplates.h"
#include "FastSweepDlg.h"
#include "FrequencyUnits.h"
#include "NumberText.h"
#include "SlowSweepDlg.h"
#include "TGLevelDlg.h"
#include "ZSFreqDlg.h"
#include "resource.h"

namespace scpi {

int AnalyzerSettings::SweepTemplate() const {
    return fastSweep ? IDD_FASTSWEEP : IDD_SLOWSWEEP;
}

int AnalyzerSettings::FftControl() const {
    return fastSweep ? IDC_FAST_FFTSIZE : IDC_SLOW_FFTSIZE;
}

AnalyzerSettings PresetSettings(const ControlAnswers& configured) {
    AnalyzerSettings settings;
    const CSlowSweepDlg slow;
    const CFastSweepDlg fast;
    const CZSFreqDlg iq;
    const CTGLevelDlg level;
    settings.centerHz = slow.m_dCenterMHz * kMHzToHz;
    // Center and span come from the slow dialog alone, matching fastSweep, which stays false; the
    // fast dialog supplies just its FFT index.
    settings.spanHz = slow.m_dSpanKHz * kKHzToHz;
    settings.slowFftIndex = slow.m_nFFTSizeIndex;
    settings.fastFftIndex = fast.m_nFFTSizeIndex;
    settings.iqCenterHz = iq.m_dCenterMHz * kMHzToHz;
    settings.tgAttenuationDb = level.m_nAttenuationDb;
    // A control without a recorded selection falls back to the first item, so an empty
    // `configured` gives index 0 for all four lists.
    const auto selection = [&](int id) {
        const auto it = configured.selections.find(id);
        return it == configured.selections.end() ? 0 : it->second;
    };
    settings.attenIndex = selection(IDC_CONFIG_ATTEN);
    settings.mixerIndex = selection(IDC_CONFIG_MIXER);
    settings.sensitivityIndex = selection(IDC_CONFIG_SENSITIVITY);
    settings.decimationIndex = selection(IDC_CONFIG_DECIMATION);
    return settings;
}

ControlAnswers AnswersFor(int templateId, const AnalyzerSettings& settings) {
    ControlAnswers answers;
    // Control numbers repeat between templates (1003 is the fast sweep's center, Configure's mixer
    // and the I/Q center), so answers are only meaningful for the template they were made for.
    switch (templateId) {
        case IDD_SLOWSWEEP:
            answers.texts[IDC_SLOW_CENTER] = FormatDouble(settings.centerHz / kMHzToHz);
            answers.texts[IDC_SLOW_SPAN] = FormatDouble(settings.spanHz / kKHzToHz);
            answers.selections[IDC_SLOW_FFTSIZE] = settings.slowFftIndex;
            break;
        case IDD_FASTSWEEP:
            answers.texts[IDC_FAST_CENTER] = FormatDouble(settings.centerHz / kMHzToHz);
            // The fast dialog takes its span in MHz, the slow one in kHz: 5,000,000 Hz is 5 here
            // and 5000 there.
            answers.texts[IDC_FAST_SPAN] = FormatDouble(settings.spanHz / kMHzToHz);
            answers.selections[IDC_FAST_FFTSIZE] = settings.fastFftIndex;
            break;
        case IDD_CONFIG:
            answers.selections[IDC_CONFIG_ATTEN] = settings.attenIndex;
            answers.selections[IDC_CONFIG_MIXER] = settings.mixerIndex;
            answers.selections[IDC_CONFIG_SENSITIVITY] = settings.sensitivityIndex;
            answers.selections[IDC_CONFIG_DECIMATION] = settings.decimationIndex;
            break;
        case IDD_ZSFREQ:
            answers.texts[IDC_ZS_CENTER] = FormatDouble(settings.iqCenterHz / kMHzToHz);
            break;
        case IDD_TGLEVEL:
            answers.texts[IDC_TG_ATTEN] = FormatDouble(settings.tgAttenuationDb);
            break;
        default:
            break;
    }
    return answers;
}

// The candidate is written only after the dialog confirms, so a refusal leaves it untouched.
// sweepGeneration is not bumped here; that is left to the caller.
std::optional<std::string> ConfirmSweep(AnalyzerSettings& candidate) {
    const ControlAnswers answers = AnswersFor(candidate.SweepTemplate(), candidate);
    if (candidate.fastSweep) {
        CFastSweepDlg dlg;
        if (auto refusal = ConfirmDialog(dlg, answers)) return refusal;
        candidate.centerHz = dlg.m_dCenterMHz * kMHzToHz;
        candidate.spanHz = dlg.m_dSpanMHz * kMHzToHz;
        return std::nullopt;
    }
    CSlowSweepDlg dlg;
    if (auto refusal = ConfirmDialog(dlg, answers)) return refusal;
    candidate.centerHz = dlg.m_dCenterMHz * kMHzToHz;
    candidate.spanHz = dlg.m_dSpanKHz * kKHzToHz;
    return std::nullopt;
}

std::optional<std::string> ConfirmIQCenter(AnalyzerSettings& candidate) {
    CZSFreqDlg dlg;
    if (auto refusal = ConfirmDialog(dlg, AnswersFor(IDD_ZSFREQ, candidate))) return refusal;
    candidate.iqCenterHz = dlg.m_dCenterMHz * kMHzToHz;
    return std::nullopt;
}

std::vector<double> ListNumbers(int templateId, int controlId) {
    std::vector<double> numbers;
    for (const std::string& key : ListSpellings(DialogOption{"", templateId, controlId})) {
        // A key that doesn't parse still adds an entry, 0.0, so that positions in the result
        // remain list indexes.
        numbers.push_back(ParseDouble(key).value_or(0.0));
    }
    return numbers;
}

std::optional<int> ListIndexOf(int templateId, int controlId, double value) {
    const std::vector<double> numbers = ListNumbers(templateId, controlId);
    for (size_t k = 0; k < numbers.size(); ++k) {
        // An exact comparison without rounding: 10 finds the key "10", while 10.4 finds nothing
        // unless an item has that very number. The first match wins.
        if (numbers[k] == value) return static_cast<int>(k);
    }
    return std::nullopt;
}

}  // namespace scpi
