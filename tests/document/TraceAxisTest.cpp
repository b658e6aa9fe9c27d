// Where each point of the document's trace lies, as every command leaves it.
#include <cstdint>
#include <vector>

#include "DocumentFixture.h"
#include "IQDemodulation.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

class TraceAxisOfEachCommand : public DocumentFixture {
protected:
    void SetUp() override { InitializeAndConfigure(); }
};

TEST_F(TraceAxisOfEachCommand, ASweepRunsFromTheStartItAskedForToTheStop) {
    fake::script().slowCount = 5;
    ui.ExpectDialog(IDD_SLOWSWEEP, [](ScriptedDialog& d) {
        d.Type(IDC_SLOW_CENTER, "100");
        d.Type(IDC_SLOW_SPAN, "200");
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_SLOWSWEEP));
    const fake::Call sweep = fake::callsNamed("XEMBA_GetSlowSweep").at(0);
    EXPECT_EQ(doc.m_traceAxis.At(0), sweep.args[0]);
    EXPECT_EQ(doc.m_traceAxis.At(4), sweep.args[1]);
    EXPECT_EQ(doc.m_traceAxis.At(2), 100e6);
    EXPECT_FALSE(doc.m_traceAxis.InSeconds());
}

TEST_F(TraceAxisOfEachCommand, ASweepOfFewerPointsThanCountedSpreadsThemOverTheSpan) {
    fake::script().fastCount = 9;
    fake::script().sweepPointsReported = 3;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    ASSERT_EQ(doc.m_nTracePoints, 3);
    EXPECT_EQ(doc.m_traceAxis.At(0), 300e6);
    EXPECT_EQ(doc.m_traceAxis.At(1), 350e6);
    EXPECT_EQ(doc.m_traceAxis.At(2), 400e6);
}

TEST_F(TraceAxisOfEachCommand, ASweepOfOnePointLiesAtTheCenter) {
    fake::script().fastCount = 1;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    EXPECT_EQ(doc.m_traceAxis.At(0), 350e6);
}

TEST_F(TraceAxisOfEachCommand, TheGeneratorsTraceStartsAt2MHzInSteps1MHz) {
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    EXPECT_EQ(doc.m_traceAxis.At(0), 2e6);
    EXPECT_EQ(doc.m_traceAxis.At(998), 1000e6);
}

struct IQRow {
    const char* name;
    unsigned command;
    int decimationIndex;
    int32_t firstSample;  // of points 0 and 256
    int32_t sampleAt256;
};

class IQTraceTimes : public DocumentFixture, public ::testing::WithParamInterface<IQRow> {};

TEST_P(IQTraceTimes, AreTheSamplesTimesAtTheRateAfterDecimation) {
    const IQRow& row = GetParam();
    ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
    ui.ExpectDialog(IDD_CONFIG, [&](ScriptedDialog& d) {
        d.Select(IDC_CONFIG_DECIMATION, row.decimationIndex);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    ui.AcceptDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(row.command));
    const double rate = kIQSampleRateHz / (1 << row.decimationIndex);
    EXPECT_TRUE(doc.m_traceAxis.InSeconds());
    EXPECT_DOUBLE_EQ(doc.m_traceAxis.At(0), row.firstSample / rate);
    EXPECT_DOUBLE_EQ(doc.m_traceAxis.At(256), row.sampleAt256 / rate);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IQTraceTimes,
                         ::testing::Values(IQRow{"Raw", ID_COMMAND_SHOWRAWIQ, 0, 3840, 3840},
                                           IQRow{"RawDecimated", ID_COMMAND_SHOWRAWIQ, 3, 3840,
                                                 3840},
                                           IQRow{"Fm", ID_COMMAND_IQFMDEMOD, 2, 3000, 3256},
                                           IQRow{"Am", ID_COMMAND_IQAMDEMOD, 4, 3000, 3256}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TraceAxisOfEachCommand, ARefusedMeasurementLeavesNoAxis) {
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    ASSERT_NE(doc.m_traceAxis.At(0), 0.0);
    fake::script().sweepCode = -4;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    EXPECT_EQ(doc.m_traceAxis.At(0), 0.0);
}

}  // namespace
