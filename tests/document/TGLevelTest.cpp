// Tracking Generator Level: the generator's attenuation through its dialog, kept by the document
// once the library takes it, and named in the settings of the sweep measured with it.
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

class TGLevel : public DocumentFixture {
protected:
    void SetUp() override {
        InitializeAndConfigure();  // the fake's probe answers 0: a generator is present
        ASSERT_TRUE(doc.m_bTGPresent);
    }

    // Opens the level dialog, notes what it shows, types `text` and presses OK.
    std::string SetLevel(const std::string& text) {
        std::string shown;
        ui.ExpectDialog(IDD_TGLEVEL, [&](ScriptedDialog& d) {
            shown = d.Text(IDC_TG_ATTEN);
            d.Type(IDC_TG_ATTEN, text);
            EXPECT_TRUE(d.PressOK());
        });
        EXPECT_TRUE(Send(ID_COMMAND_TGLEVEL));
        return shown;
    }
};

TEST_F(TGLevel, SetsTheAttenuationAndOpensOnItNextTime) {
    EXPECT_EQ(SetLevel("10"), "30");  // the probe's level after Initialize
    const auto calls = fake::callsNamed("XEMBA_SetTGFreqAtten");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{0.0, 10.0}));
    EXPECT_EQ(doc.m_nTGAttenuationDb, 10);
    EXPECT_EQ(doc.m_strResult, "XEMBA_SetTGFreqAtten returned 0");
    EXPECT_EQ(SetLevel("70"), "10");
}

TEST_F(TGLevel, ARefusedLevelKeepsTheOldOneAndShowsTheCode) {
    SetLevel("20");
    fake::script().tgProbeCode = -4;
    SetLevel("40");
    EXPECT_EQ(doc.m_nTGAttenuationDb, 20);
    EXPECT_EQ(doc.m_strResult, "XEMBA_SetTGFreqAtten returned -4");
    EXPECT_TRUE(doc.ResultIsRefusal());
}

TEST_F(TGLevel, CancelLeavesTheGeneratorAlone) {
    doc.m_strResult = "earlier result";
    ui.CancelDialog(IDD_TGLEVEL);
    ASSERT_TRUE(Send(ID_COMMAND_TGLEVEL));
    EXPECT_TRUE(fake::calls().empty());
    EXPECT_EQ(doc.m_nTGAttenuationDb, 30);
    EXPECT_EQ(doc.m_strResult, "earlier result");
}

TEST_F(TGLevel, InitializeTakesTheGeneratorBackToTheProbesLevel) {
    SetLevel("5");
    ASSERT_TRUE(Send(ID_COMMAND_CLOSE));
    ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
    EXPECT_EQ(doc.m_nTGAttenuationDb, 30);
}

TEST_F(TGLevel, TheSweepsSettingsNameTheLevel) {
    SetLevel("45");
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    EXPECT_EQ(doc.m_traceSource.settings.rfind("tg-atten-db=45 ", 0), 0u)
        << doc.m_traceSource.settings;
}

struct ProbeRow {
    const char* name;
    int32_t probeCode;
};

class LevelAvailability : public DocumentFixture, public ::testing::WithParamInterface<ProbeRow> {};

// The level belongs to the tracking-generator sweep, and is offered when the sweep is.
TEST_P(LevelAvailability, FollowsTheTrackingGeneratorSweep) {
    EXPECT_FALSE(Enabled(ID_COMMAND_TGLEVEL));
    fake::script().tgProbeCode = GetParam().probeCode;
    InitializeAndConfigure();
    EXPECT_EQ(Enabled(ID_COMMAND_TGLEVEL), Enabled(ID_COMMAND_TGSWEEP));
    EXPECT_EQ(Enabled(ID_COMMAND_TGLEVEL), GetParam().probeCode == 0);
}

INSTANTIATE_TEST_SUITE_P(Probes, LevelAvailability,
                         ::testing::Values(ProbeRow{"found", 0}, ProbeRow{"refused", -9},
                                           ProbeRow{"odd_code", 1}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
