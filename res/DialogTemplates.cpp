/*
 * Describes six dialogs as constant data and hands one out by its number. Each dialog is an array
 * of control rows, and kTemplates joins that array to a number, a title, a size and a font. The
 * choices of a drop list stand in arrays of their own, which the rows refer to. Nothing here
 * builds a window: a caller starts from FindDialogTemplate and reads the rows from there.
 */
#include "DialogTemplates.h"

#include <array>

#include "resource.h"

namespace {

using K = ControlKind;

// C++ has no arrays of length zero, so one blank item gives the empty span an address; with a
// count of 0 it is never reached through the span.
constexpr ListItem kNoItems[] = {{"", ""}};
constexpr std::span<const ListItem> none{kNoItems, 0};

// Each item pairs two strings. Here the second drops the unit ("10 dB" goes with "10"); the mixer
// and sensitivity lists pair the first with a lower-case word instead.
constexpr ListItem kAttenItems[] = {{"0 dB", "0"}, {"5 dB", "5"}, {"10 dB", "10"}, {"15 dB", "15"}};
constexpr ListItem kMixerItems[] = {{"< 150 MHz", "below150"}, {">150 MHz", "above150"}};
constexpr ListItem kSensitivityItems[] = {{"Low", "low"}, {"Mid", "mid"}, {"High", "high"}};
constexpr ListItem kDecimationItems[] = {
    {"1", "1"}, {"2", "2"}, {"4", "4"}, {"8", "8"}, {"16", "16"}};
// The instrument's FFT sizes, from the smallest up.
constexpr ListItem kSlowFftItems[] = {{"64", "64"},    {"128", "128"},   {"256", "256"},
                                      {"512", "512"},  {"1024", "1024"}, {"2048", "2048"},
                                      {"4096", "4096"}};
constexpr ListItem kFastFftItems[] = {
    {"16", "16"}, {"32", "32"}, {"64", "64"}, {"128", "128"}, {"256", "256"}};

const DialogControl kAboutControls[] = {
    {K::Icon, IDC_STATIC, "", none, 14, 14, 20, 20, IDR_MAINFRAME},
    {K::Label, IDC_STATIC, "SweepDemo, Version 1.1", none, 42, 14, 114, 8},
    {K::Label, IDC_STATIC, "Copyright (C) 2026", none, 42, 26, 114, 8},
    {K::DefPushButton, IDOK, "OK", none, 113, 41, 50, 14},
};

// The four numbers after the items are x, y, width and height: Cancel starts at 105 and is 30
// wide, so it ends at 135, 7 short of the dialog's 142. The drop list's 100 from y 36 runs past
// the dialog's height of 72, because it takes in the opened list.
const DialogControl kSlowSweepControls[] = {
    {K::DefPushButton, IDOK, "OK", none, 7, 51, 93, 14},
    {K::PushButton, IDCANCEL, "Cancel", none, 105, 51, 30, 14},
    {K::Label, IDC_STATIC, "Center Frequency", none, 7, 8, 59, 8},
    {K::Edit, IDC_SLOW_CENTER, "", none, 71, 7, 40, 12},
    {K::Label, IDC_STATIC, "MHz", none, 116, 8, 19, 8},
    {K::Label, IDC_STATIC, "Span", none, 48, 21, 20, 8},
    {K::Edit, IDC_SLOW_SPAN, "", none, 71, 20, 40, 12},
    {K::Label, IDC_STATIC, "KHz", none, 116, 21, 19, 8},
    {K::DropList, IDC_SLOW_FFTSIZE, "", kSlowFftItems, 71, 36, 48, 100},
    {K::Label, IDC_STATIC, "FFT Size", none, 36, 37, 33, 8},
};

// The span is labelled MHz here but KHz in the slow sweep's dialog. The unit is label text only;
// the edit row does not carry it.
const DialogControl kFastSweepControls[] = {
    {K::DefPushButton, IDOK, "OK", none, 26, 55, 50, 14},
    {K::PushButton, IDCANCEL, "Cancel", none, 77, 55, 50, 14},
    {K::Label, IDC_STATIC, "Center Frequency", none, 12, 12, 59, 8},
    {K::Edit, IDC_FAST_CENTER, "", none, 76, 12, 40, 12},
    {K::Label, IDC_STATIC, "MHz", none, 121, 12, 19, 8},
    {K::Label, IDC_STATIC, "Span", none, 53, 26, 20, 8},
    {K::Edit, IDC_FAST_SPAN, "", none, 76, 25, 40, 12},
    {K::Label, IDC_STATIC, "MHz", none, 121, 26, 19, 8},
    {K::DropList, IDC_FAST_FFTSIZE, "", kFastFftItems, 76, 41, 48, 100},
    {K::Label, IDC_STATIC, "FFT Size", none, 41, 42, 33, 8},
};

const DialogControl kConfigControls[] = {
    {K::DefPushButton, IDOK, "OK", none, 112, 36, 50, 14},
    {K::PushButton, IDCANCEL, "Cancel", none, 112, 54, 50, 14},
    {K::DropList, IDC_CONFIG_ATTEN, "", kAttenItems, 49, 7, 52, 59},
    {K::Label, IDC_STATIC, "Attenuator", none, 10, 9, 34, 8},
    {K::DropList, IDC_CONFIG_MIXER, "", kMixerItems, 49, 23, 52, 59},
    {K::Label, IDC_STATIC, "Mixer", none, 25, 24, 19, 8},
    {K::DropList, IDC_CONFIG_SENSITIVITY, "", kSensitivityItems, 49, 39, 52, 59},
    {K::Label, IDC_STATIC, "Sensitivity", none, 11, 40, 34, 8},
    {K::DropList, IDC_CONFIG_DECIMATION, "", kDecimationItems, 49, 56, 52, 59},
    {K::Label, IDC_STATIC, "Decimation", none, 9, 57, 37, 8},
};

const DialogControl kZsFreqControls[] = {
    {K::DefPushButton, IDOK, "OK", none, 15, 26, 50, 14},
    {K::PushButton, IDCANCEL, "Cancel", none, 69, 26, 50, 14},
    {K::Label, IDC_STATIC, "Center Frequency", none, 7, 9, 60, 8},
    {K::Edit, IDC_ZS_CENTER, "", none, 71, 7, 34, 12},
    {K::Label, IDC_STATIC, "MHz", none, 111, 9, 20, 8},
};

// Keeps the layout of kZsFreqControls: the edit starts at 73 rather than 71 for the longer label,
// and is 2 narrower, so both end at 105.
const DialogControl kTgLevelControls[] = {
    {K::DefPushButton, IDOK, "OK", none, 15, 26, 50, 14},
    {K::PushButton, IDCANCEL, "Cancel", none, 69, 26, 50, 14},
    {K::Label, IDC_STATIC, "Output Attenuation", none, 7, 9, 64, 8},
    {K::Edit, IDC_TG_ATTEN, "", none, 73, 7, 32, 12},
    {K::Label, IDC_STATIC, "dB", none, 111, 9, 20, 8},
};

constexpr const char* kSansSerif = "Microsoft Sans Serif";

// The array takes its length from its rows, so a further dialog needs only a control array above
// and a row here.
const std::array kTemplates = {
    DialogTemplate{IDD_ABOUTBOX, "About SweepDemo", 170, 62, "MS Shell Dlg", 8, kAboutControls},
    DialogTemplate{IDD_SLOWSWEEP, "Slow Sweep Setup", 142, 72, kSansSerif, 16, kSlowSweepControls},
    DialogTemplate{IDD_FASTSWEEP, "Fast Sweep Setup", 147, 76, kSansSerif, 16, kFastSweepControls},
    DialogTemplate{IDD_CONFIG, "Configure", 169, 75, kSansSerif, 16, kConfigControls},
    DialogTemplate{IDD_ZSFREQ, "Choose Center Frequency", 138, 52, kSansSerif, 16, kZsFreqControls},
    DialogTemplate{IDD_TGLEVEL, "Tracking Generator Level", 138, 52, kSansSerif, 16,
                   kTgLevelControls},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& t : kTemplates) {
        if (t.id == id) return &t;
    }
    return nullptr;
}
