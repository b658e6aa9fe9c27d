// Tracking Generator Sweep: guided by three boxes, the device against the thru reference.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

// Runs the generator sweep command against a scripted library and recorded message boxes, and
// checks the guidance, the library calls and the resulting trace. The trace is the second sweep's
// levels minus the first's with the first point of both left out, so 1000 swept points give 999
// shown ones. A script set as fillTG is told the number of the sweep it fills, 0 for the thru and
// 1 for the device, so a test can give each its own levels. The last suite builds on the plain
// fixture, because the probe's answer must be scripted before Initialize asks for it.
const char kNote[] = "We will sweep from 1 to 1000 MHz,\r\n in 1 MHz steps";
const char kThru[] =
    "Connect THRU (connect the NQ80 output to the\r\n RV80 input and make sure a BNC cable "
    "ties\r\n the SYNCs together)";
const char kDevice[] = "Insert DUT (Put the device to test\r\n between the NQ80 and the RV80)";

class TGSweep : public DocumentFixture {
protected:
    void SetUp() override {
        InitializeAndConfigure();  // the fake's probe answers 0: a generator is present
        ASSERT_TRUE(doc.m_bTGPresent);
        // A four-point trace stands before every sweep, so a command that left the old trace in
        // place would show in the point count and the capacity.
        doc.BeginTrace(4);
        doc.CompleteTrace(4);
    }
};

TEST_F(TGSweep, GuidesTheUserAroundTheTwoSweeps) {
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    // The order counts as much as the texts: a box that came after its sweep would ask for the
    // cabling too late.
    EXPECT_EQ(fake::events(), (std::vector<std::string>{
                                  "MessageBox NOTE", "MessageBox USER ACTION", "XEMBA_ProcTGSweep",
                                  "MessageBox USER ACTION", "XEMBA_ProcTGSweep"}));
    ASSERT_EQ(ui.messageBoxes.size(), 3u);
    EXPECT_EQ(ui.messageBoxes[0].text, kNote);
    EXPECT_EQ(ui.messageBoxes[0].caption, "NOTE");
    EXPECT_EQ(ui.messageBoxes[1].text, kThru);
    EXPECT_EQ(ui.messageBoxes[1].caption, "USER ACTION");
    EXPECT_EQ(ui.messageBoxes[2].text, kDevice);
    EXPECT_EQ(ui.messageBoxes[2].caption, "USER ACTION");
    for (const auto& box : ui.messageBoxes) EXPECT_EQ(box.type, MB_OK);
}

TEST_F(TGSweep, SweepsTwiceIntoTwoBuffersOfItsOwn) {
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    const auto sweeps = fake::callsNamed("XEMBA_ProcTGSweep");
    ASSERT_EQ(sweeps.size(), 2u);
    // Both sweeps must be asked for with the same arguments, since their levels are subtracted
    // point by point.
    for (const fake::Call& call : sweeps) {
        EXPECT_EQ(call.args, (std::vector<double>{1000000.0, 1000000.0, 1000, 0, 1.0, 0}));
    }
    // The thru levels have to survive the second sweep, so it cannot share their buffer. Neither
    // buffer becomes the document's trace, which takes the differences instead.
    EXPECT_NE(sweeps[0].ptrs[0], sweeps[1].ptrs[0]);
    EXPECT_NE(sweeps[0].ptrs[0], doc.m_pTrace.get());
    EXPECT_NE(sweeps[1].ptrs[0], doc.m_pTrace.get());
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_F(TGSweep, TheTraceIsTheDeviceLessTheThruFrom2To1000MHz) {
    // Both sweeps share the ramp -20 + 0.125 * j and the device adds j, so the difference at index
    // j is j. Index 0 is dropped, which makes trace[k] equal k + 1. Steps of 0.125 are exact in
    // binary, so comparing with EXPECT_EQ is sound.
    fake::script().fillTG = [](double* levels, int32_t points, int call) {
        for (int32_t j = 0; j < points; ++j) levels[j] = -20.0 + 0.125 * j + (call == 1 ? j : 0);
    };
    doc.m_strResult = "earlier result";
    // The kind and the redraw count are set to values the command must change, or the checks below
    // would prove nothing.
    doc.m_nTraceKind = TRACE_FM;
    view.redraws = 0;
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));

    EXPECT_EQ(doc.TraceCapacity(), 1000);
    ASSERT_EQ(doc.m_nTracePoints, 999);
    for (int32_t k = 0; k < 999; ++k) EXPECT_EQ(doc.m_pTrace[k], k + 1.0) << k;
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
    EXPECT_EQ(doc.m_strResult, "XEMBA_ProcTGSweep complete");
    EXPECT_EQ(doc.m_strStatus, "Initializing");
    EXPECT_EQ(view.redraws, 1);
}

TEST_F(TGSweep, TheLastPointIsThe1000MHzPoint) {
    // The device reads its frequency point's frequency in MHz, the thru nothing.
    fake::script().fillTG = [](double* levels, int32_t points, int call) {
        for (int32_t j = 0; j < points; ++j) levels[j] = call == 1 ? 1.0 + j : 0.0;
    };
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    // Leaving out the last point instead of the first would give 1 and 999 here.
    EXPECT_EQ(doc.m_pTrace[0], 2.0);
    EXPECT_EQ(doc.m_pTrace[998], 1000.0);
}

struct FirstPointRow {
    const char* name;
    int call;  // which sweep's 1 MHz point is disturbed
    double value;
};

class FirstPoint : public TGSweep, public ::testing::WithParamInterface<FirstPointRow> {};

TEST_P(FirstPoint, The1MHzPointOfEitherSweepIsNotShown) {
    const FirstPointRow& row = GetParam();
    fake::script().fillTG = [&row](double* levels, int32_t points, int call) {
        for (int32_t j = 0; j < points; ++j) levels[j] = call == 1 ? -3.0 : -1.0;
        // Undisturbed points give -3 less -1, which is -2. A huge value or a NaN at index 0 would
        // show in the trace if that point were kept or mixed into its neighbours.
        if (call == row.call) levels[0] = row.value;
    };
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    ASSERT_EQ(doc.m_nTracePoints, 999);
    for (int32_t k = 0; k < 999; ++k) EXPECT_EQ(doc.m_pTrace[k], -2.0) << k;
}

INSTANTIATE_TEST_SUITE_P(Values, FirstPoint,
                         ::testing::Values(FirstPointRow{"ThruHuge", 0, 1e300},
                                           FirstPointRow{"ThruNotANumber", 0, NAN},
                                           FirstPointRow{"DeviceHuge", 1, -1e300},
                                           FirstPointRow{"DeviceNotANumber", 1, NAN}),
                         [](const auto& p) { return std::string(p.param.name); });

// With no fillTG script the difference is 0 only if both buffers start out with equal contents, so
// they may not be handed over uninitialized.
TEST_F(TGSweep, ALibraryThatWritesNothingGivesAFlatZeroTrace) {
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    ASSERT_EQ(doc.m_nTracePoints, 999);
    for (int32_t k = 0; k < 999; ++k) EXPECT_EQ(doc.m_pTrace[k], 0.0) << k;
}

class AfterCapture : public TGSweep, public ::testing::WithParamInterface<unsigned> {};

TEST_P(AfterCapture, StoresTheSpectrumKindAgain) {
    ui.AcceptDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(GetParam()));
    // Without another kind in place first, the final check would pass even if the sweep never set
    // the kind.
    ASSERT_NE(doc.m_nTraceKind, TRACE_SPECTRUM);
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
}

INSTANTIATE_TEST_SUITE_P(Demodulations, AfterCapture,
                         ::testing::Values(ID_COMMAND_IQFMDEMOD, ID_COMMAND_IQAMDEMOD));

class GeneratorProbed : public DocumentFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(GeneratorProbed, RunsOnlyWhenInitializeFoundTheGenerator) {
    fake::script().tgProbeCode = GetParam();
    InitializeAndConfigure();
    const bool found = GetParam() == 0;
    EXPECT_EQ(Enabled(ID_COMMAND_TGSWEEP), found);
    EXPECT_EQ(Send(ID_COMMAND_TGSWEEP), found);
    EXPECT_EQ(fake::callsNamed("XEMBA_ProcTGSweep").size(), found ? 2u : 0u);
    EXPECT_EQ(ui.messageBoxes.size(), found ? 3u : 0u);
}

// Only a code of exactly 0 counts as a generator found; the positive 1 disables the command just
// as -1 does.
INSTANTIATE_TEST_SUITE_P(ProbeCodes, GeneratorProbed, ::testing::Values(0, 1, -1));

}  // namespace
