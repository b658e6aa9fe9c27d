// The analyzer's settings as the command tree sees them: one set for the one analyzer, which
// every client shares. Each field is what one of the setup dialogs asks for, and each change
// passes that dialog's own checks before it is kept.
#ifndef SWEEPDEMO_SCPI_ANALYZERSETTINGS_H
#define SWEEPDEMO_SCPI_ANALYZERSETTINGS_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "DialogAnswers.h"

namespace scpi {

inline constexpr int kMarkers = 4;

struct Marker {
    bool on = false;
    double xHz = 0.0;
};

struct AnalyzerSettings {
    bool fastSweep = false;
    double centerHz = 0.0;
    double spanHz = 0.0;
    int slowFftIndex = 0;  // list indexes of the two sweeps' dialogs
    int fastFftIndex = 0;
    int attenIndex = 0;  // list indexes of Configure's dialog
    int mixerIndex = 0;
    int sensitivityIndex = 0;
    int decimationIndex = 0;
    double iqCenterHz = 0.0;
    double tgAttenuationDb = 0.0;  // what the tracking generator's level dialog reads
    bool continuous = false;
    std::array<Marker, kMarkers> markers{};
    // Bumped by every change that a sweep, or an I/Q capture, depends on.
    uint64_t sweepGeneration = 0;
    uint64_t iqGeneration = 0;

    double StartHz() const { return centerHz - spanHz * 0.5; }
    double StopHz() const { return centerHz + spanHz * 0.5; }
    int FftIndex() const { return fastSweep ? fastFftIndex : slowFftIndex; }
    int SweepTemplate() const;  // IDD_FASTSWEEP or IDD_SLOWSWEEP
    int FftControl() const;     // that dialog's FFT-size list
};

// The sweep dialogs' presets (a slow sweep), and Configure's as its dialog showed them.
AnalyzerSettings PresetSettings(const ControlAnswers& configured);

// What the settings answer in the dialog of this template (a sweep's, Configure's, the I/Q
// center's); nothing for another.
ControlAnswers AnswersFor(int templateId, const AnalyzerSettings& settings);

// Runs the sweep's dialog on the candidate: nothing when it confirms them (the candidate then holds
// the values as the dialog read them back), else the dialog's reason.
std::optional<std::string> ConfirmSweep(AnalyzerSettings& candidate);
std::optional<std::string> ConfirmIQCenter(AnalyzerSettings& candidate);

// The numbers a dialog's list stands for, in its order: the items' keys ("10" for "10 dB").
std::vector<double> ListNumbers(int templateId, int controlId);
// The index of the item that shows `value`; nothing when none does.
std::optional<int> ListIndexOf(int templateId, int controlId, double value);

}  // namespace scpi

#endif
