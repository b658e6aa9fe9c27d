// Tracking Generator Level: the NQ80's output attenuation, which the tracking-generator sweep
// measures with.
#include "Format.h"
#include "SweepDemoDoc.h"
#include "TGLevelDlg.h"
#include "UserInterface.h"
#include "resource.h"
#include "xemba.h"

namespace {

// The generator is swept by its own calls; this one sets only its level.
constexpr double kTGLevelFrequencyHz = 0.0;

}  // namespace

void CSweepDemoDoc::OnCommandTGLevel() {
    CTGLevelDlg dlg;
    dlg.m_nAttenuationDb = m_nTGAttenuationDb;
    if (dlg.DoModal() != IDOK) return;
    const int32_t code =
        BlockingCall("Setting the tracking generator's level", XEMBA_SetTGFreqAtten,
                     kTGLevelFrequencyHz, int32_t{dlg.m_nAttenuationDb});
    // A refused level leaves the generator where it was.
    if (code == 0) m_nTGAttenuationDb = dlg.m_nAttenuationDb;
    m_strResult = Format("XEMBA_SetTGFreqAtten returned %d", code);
    UpdateAllViews(nullptr);
}
