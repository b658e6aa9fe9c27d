// Initialize, Configure and Close.
#include "DocumentFixture.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

using SetupCommands = DocumentFixture;

TEST_F(SetupCommands, InitializeWritesItsLinesAndProbesForTheGenerator) {
    for (int32_t code : {0, -1, 7}) {
        fake::Reset();
        doc.m_bInitialized = false;
        fake::script().initializeCode = code;
        ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
        EXPECT_EQ(doc.m_strStatus, "Initializing");
        EXPECT_EQ(doc.m_strResult, "XEMBA_Initialize returned " + std::to_string(code));
        EXPECT_TRUE(doc.m_bInitialized);
        EXPECT_TRUE(Enabled(ID_COMMAND_CONFIGURE) && Enabled(ID_COMMAND_CLOSE));
        EXPECT_FALSE(Enabled(ID_COMMAND_INITIALIZE));
        ASSERT_EQ(fake::calls().size(), 2u);
        EXPECT_EQ(fake::calls()[0].name, "XEMBA_Initialize");
        EXPECT_EQ(fake::calls()[1].name, "XEMBA_SetTGFreqAtten");
        EXPECT_EQ(fake::calls()[1].args, (std::vector<double>{0.0, 30.0}));
    }
    EXPECT_EQ(view.redraws, 3);
    EXPECT_GT(ui.waitCursorShown, 0);
    EXPECT_EQ(ui.waitDepth, 0);
}

struct ProbeRow {
    bool foundBefore;
    int32_t probeCode;
    bool foundAfter;
};

void PrintTo(const ProbeRow& row, std::ostream* os) {
    *os << (row.foundBefore ? "found" : "absent") << " before, probe code " << row.probeCode;
}

class GeneratorProbe : public DocumentFixture, public ::testing::WithParamInterface<ProbeRow> {};

TEST_P(GeneratorProbe, OnlyAZeroAnswerFindsTheGeneratorAndAFoundOneStaysFound) {
    doc.m_bTGPresent = GetParam().foundBefore;
    fake::script().tgProbeCode = GetParam().probeCode;
    ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
    EXPECT_EQ(doc.m_bTGPresent, GetParam().foundAfter);
}

INSTANTIATE_TEST_SUITE_P(Codes, GeneratorProbe,
                         ::testing::Values(ProbeRow{false, 0, true}, ProbeRow{false, 1, false},
                                           ProbeRow{false, -1, false}, ProbeRow{true, -1, true},
                                           ProbeRow{true, 0, true}));

struct ConfigureRow {
    const char* name;
    int atten, mixer, sensitivity, decimation;  // list indexes chosen; -1 keeps the preset
    std::vector<double> expectedArgs;
    int32_t expectedDecimation;
};

const ConfigureRow kConfigureRows[] = {
    {"Presets", -1, -1, -1, -1, {10.0, 1, 1, 1, 0, 0, 0}, 1},
    {"HighestChoices", 3, 0, 2, 4, {15.0, 0, 2, 16, 0, 0, 0}, 16},
    {"LowestChoices", 0, 0, 0, 0, {0.0, 0, 0, 1, 0, 0, 0}, 1},
    {"Middle", 1, 1, 1, 2, {5.0, 1, 1, 4, 0, 0, 0}, 4},
    {"Decimation8", 2, 1, 1, 3, {10.0, 1, 1, 8, 0, 0, 0}, 8},
    {"Decimation2", 2, 1, 1, 1, {10.0, 1, 1, 2, 0, 0, 0}, 2},
};

class ConfigureChoices : public DocumentFixture,
                         public ::testing::WithParamInterface<ConfigureRow> {};

TEST_P(ConfigureChoices, SendTheirFrontEndToTheLibrary) {
    const ConfigureRow& row = GetParam();
    doc.m_bInitialized = true;
    ui.ExpectDialog(IDD_CONFIG, [&](ScriptedDialog& d) {
        if (row.atten >= 0) d.Select(IDC_CONFIG_ATTEN, row.atten);
        if (row.mixer >= 0) d.Select(IDC_CONFIG_MIXER, row.mixer);
        if (row.sensitivity >= 0) d.Select(IDC_CONFIG_SENSITIVITY, row.sensitivity);
        if (row.decimation >= 0) d.Select(IDC_CONFIG_DECIMATION, row.decimation);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    const auto configure = fake::callsNamed("XEMBA_Configure");
    ASSERT_EQ(configure.size(), 1u);
    EXPECT_EQ(configure[0].args, row.expectedArgs);
    EXPECT_EQ(doc.m_nDecimation, row.expectedDecimation);
    EXPECT_TRUE(doc.m_bConfigured);
    EXPECT_EQ(doc.m_strResult, "XEMBA_Configure returned 0");
    EXPECT_EQ(view.redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(Lists, ConfigureChoices, ::testing::ValuesIn(kConfigureRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SetupCommands, ConfigureOpensOnThePresetsEveryTime) {
    doc.m_bInitialized = true;
    for (int run = 0; run < 2; ++run) {
        ui.ExpectDialog(IDD_CONFIG, [](ScriptedDialog& d) {
            EXPECT_EQ(d.Selection(IDC_CONFIG_ATTEN), 2);
            EXPECT_EQ(d.Selection(IDC_CONFIG_MIXER), 1);
            EXPECT_EQ(d.Selection(IDC_CONFIG_SENSITIVITY), 1);
            EXPECT_EQ(d.Selection(IDC_CONFIG_DECIMATION), 0);
            d.Select(IDC_CONFIG_ATTEN, 3);
            d.Select(IDC_CONFIG_DECIMATION, 4);
            EXPECT_TRUE(d.PressOK());
        });
        ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    }
    EXPECT_EQ(fake::callsNamed("XEMBA_Configure").size(), 2u);
}

TEST_F(SetupCommands, ConfigureShowsAFailingCodeAndStillConfigures) {
    doc.m_bInitialized = true;
    fake::script().configureCode = -3;
    ui.ExpectDialog(IDD_CONFIG, [](ScriptedDialog& d) {
        d.Select(IDC_CONFIG_DECIMATION, 4);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    EXPECT_EQ(doc.m_strResult, "XEMBA_Configure returned -3");
    EXPECT_TRUE(doc.m_bConfigured);
    // The decimation chosen is the one the FM scale uses, whatever the code.
    EXPECT_EQ(doc.m_nDecimation, 16);
}

TEST_F(SetupCommands, CancelledConfigureCallsNothingAndChangesNothing) {
    doc.m_bInitialized = true;
    doc.m_nDecimation = 8;
    ui.ExpectDialog(IDD_CONFIG, [](ScriptedDialog& d) {
        d.Select(IDC_CONFIG_DECIMATION, 4);
        d.PressCancel();
    });
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    EXPECT_TRUE(fake::calls().empty());
    EXPECT_FALSE(doc.m_bConfigured);
    EXPECT_EQ(doc.m_nDecimation, 8);
    EXPECT_EQ(doc.m_strResult, "(No function selected)");
    EXPECT_EQ(view.redraws, 0);
}

TEST_F(SetupCommands, CloseResetsAndKeepsEverythingElse) {
    InitializeAndConfigure();
    ui.ExpectDialog(IDD_CONFIG, [](ScriptedDialog& d) {
        d.Select(IDC_CONFIG_DECIMATION, 2);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    doc.BeginTrace(4);
    doc.CompleteTrace(4);
    const double* trace = doc.m_pTrace.get();
    const std::string result = doc.m_strResult;
    fake::Reset();
    view.redraws = 0;

    ASSERT_TRUE(Send(ID_COMMAND_CLOSE));
    ASSERT_EQ(fake::calls().size(), 1u);
    EXPECT_EQ(fake::calls()[0].name, "XEMBA_Reset");
    EXPECT_FALSE(doc.m_bInitialized);
    EXPECT_TRUE(doc.m_bConfigured && doc.m_bTGPresent);
    EXPECT_EQ(doc.m_nDecimation, 4);
    EXPECT_EQ(doc.m_strStatus, "Initializing");
    EXPECT_EQ(doc.m_strResult, result);
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace.get(), trace);
    EXPECT_EQ(view.redraws, 0);
}

}  // namespace
