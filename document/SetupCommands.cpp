// Initialize, Configure and Close: open, set up and release the analyzer.
#include "ConfigDlg.h"
#include "Format.h"
#include "SweepDemoDoc.h"
#include "UserInterface.h"
#include "resource.h"
#include "xemba.h"

namespace {

constexpr double kTGProbeFrequencyHz = 0.0;
constexpr int32_t kTGProbeAttenuation = 30;
constexpr double kAttenuationStepDb = 5.0;

// The lists hold 4 attenuations and 5 decimations; an index outside them (which the dialog
// never gives) is held to the nearest item rather than shifted out of range.
int ClampIndex(int index, int itemCount) {
    return index < 0 ? 0 : index >= itemCount ? itemCount - 1 : index;
}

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
    }
}

void CSweepDemoDoc::OnCommandConfigure() {
    CConfigDlg dlg;
    dlg.m_nAttenIndex = 2;
    dlg.m_nMixerIndex = 1;
    dlg.m_nSensitivityIndex = 1;
    dlg.m_nDecimationIndex = 0;
    if (dlg.DoModal() != IDOK) return;

    const int32_t decimation = 1 << ClampIndex(dlg.m_nDecimationIndex, 5);
    const double attenuationDb = ClampIndex(dlg.m_nAttenIndex, 4) * kAttenuationStepDb;
    const int32_t code =
        BlockingCall("Configuring the analyzer", XEMBA_Configure, attenuationDb, dlg.m_nMixerIndex,
                     dlg.m_nSensitivityIndex, decimation, 0, 0, 0);
    m_nDecimation = decimation;
    m_strResult = Format("XEMBA_Configure returned %d", code);
    UpdateAllViews(nullptr);
    m_bConfigured = true;
}

void CSweepDemoDoc::OnCommandClose() {
    BlockingCall("Closing the analyzer", XEMBA_Reset);
    m_bInitialized = false;
}
