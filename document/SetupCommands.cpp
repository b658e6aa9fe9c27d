// Initialize, Configure and Close: open, set up and release the analyzer.
#include <algorithm>

#include "ConfigDlg.h"
#include "DialogSettings.h"
#include "Format.h"
#include "SweepDemoDoc.h"
#include "UserInterface.h"
#include "resource.h"
#include "xemba.h"

namespace {

constexpr double kTGProbeFrequencyHz = 0.0;
constexpr int32_t kTGProbeAttenuation = 30;
constexpr double kAttenuationStepDb = 5.0;

}  // namespace

void CSweepDemoDoc::OnCommandInitialize() {
    m_strStatus = "Initializing";
    const int32_t code = BlockingCall("Initializing the analyzer", XEMBA_Initialize);
    m_strResult = Format("XEMBA_Initialize returned %d", code);
    UpdateAllViews(nullptr);
    m_bInitialized = true;
    if (BlockingCall("Looking for the tracking generator", XEMBA_SetTGFreqAtten,
                     kTGProbeFrequencyHz, kTGProbeAttenuation) == 0) {
        m_bTGPresent = true;
        m_nTGAttenuationDb = kTGProbeAttenuation;
    }
}

void CSweepDemoDoc::OnCommandConfigure() {
    CConfigDlg dlg;
    if (dlg.DoModal() != IDOK) return;

    // The lists hold 5 decimations and 4 attenuations; an index outside them (which the dialog
    // never gives) is held to the nearest item rather than shifted out of range.
    const int32_t decimation = 1 << std::clamp(dlg.m_nDecimationIndex, 0, 4);
    const double attenuationDb = std::clamp(dlg.m_nAttenIndex, 0, 3) * kAttenuationStepDb;
    const int32_t code =
        BlockingCall("Configuring the analyzer", XEMBA_Configure, attenuationDb, dlg.m_nMixerIndex,
                     dlg.m_nSensitivityIndex, decimation, 0, 0, 0);
    m_nDecimation = decimation;
    m_configSettings = DescribeConfirmedDialog(dlg);
    m_strResult = Format("XEMBA_Configure returned %d", code);
    UpdateAllViews(nullptr);
    m_bConfigured = true;
}

void CSweepDemoDoc::OnCommandClose() {
    BlockingCall("Closing the analyzer", XEMBA_Reset);
    m_bInitialized = false;
}
