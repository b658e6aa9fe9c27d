// Where each point of the document's trace lies, as every command leaves it, and which point lies
// nearest to a frequency.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "IQDemodulation.h"
#include "NamedRow.h"
#include "TraceAxis.h"

namespace {

using rows::PrintTo;

// Checks the axis that the measuring commands leave on the document by the places of chosen
// points, then the reverse lookup from a place to a point on axes built by hand. Sweeps leave an
// axis in hertz, the IQ commands one in seconds, and a refused measurement one whose first point
// lies at 0. The fixture configures with the dialog's defaults. The IQ suite sends Initialize and
// Configure itself, because each row has to choose its decimation in the configuration dialog
// before the capture.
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
    // The ends are compared with the arguments the library was really given, so axis and request
    // cannot drift apart. Of five points, number 2 lies halfway, on the typed center of 100 MHz.
    const fake::Call sweep = fake::callsNamed("XEMBA_GetSlowSweep").at(0);
    EXPECT_EQ(doc.m_traceAxis.At(0), sweep.args[0]);
    EXPECT_EQ(doc.m_traceAxis.At(4), sweep.args[1]);
    EXPECT_EQ(doc.m_traceAxis.At(2), 100e6);
    EXPECT_FALSE(doc.m_traceAxis.InSeconds());
}

TEST_F(TraceAxisOfEachCommand, ASweepOfFewerPointsThanCountedSpreadsThemOverTheSpan) {
    fake::script().fastCount = 9;
    // The library counts 9 points beforehand but delivers 3. The step has to come from the
    // delivered number: 100 MHz over 2 gaps is 50 MHz, while 8 gaps would put point 2 at 325 MHz.
    fake::script().sweepPointsReported = 3;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    ASSERT_EQ(doc.m_nTracePoints, 3);
    EXPECT_EQ(doc.m_traceAxis.At(0), 300e6);
    EXPECT_EQ(doc.m_traceAxis.At(1), 350e6);
    EXPECT_EQ(doc.m_traceAxis.At(2), 400e6);
}

TEST_F(TraceAxisOfEachCommand, ASweepOfOnePointLiesAtTheCenter) {
    // A single point has no gap to divide the span by, so it takes the center, 350 MHz, and not
    // the start at 300 MHz.
    fake::script().fastCount = 1;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    EXPECT_EQ(doc.m_traceAxis.At(0), 350e6);
}

TEST_F(TraceAxisOfEachCommand, TheGeneratorsTraceStartsAt2MHzInSteps1MHz) {
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    EXPECT_EQ(doc.m_traceAxis.At(0), 2e6);
    // Point 998 is the last of 999: 2 MHz plus 998 steps of 1 MHz.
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
    // The list index is a power of two: index 3 divides the rate by 8, so the same sample number
    // lies 8 times later than at index 0.
    const double rate = kIQSampleRateHz / (1 << row.decimationIndex);
    EXPECT_TRUE(doc.m_traceAxis.InSeconds());
    EXPECT_DOUBLE_EQ(doc.m_traceAxis.At(0), row.firstSample / rate);
    EXPECT_DOUBLE_EQ(doc.m_traceAxis.At(256), row.sampleAt256 / rate);
}

// The raw rows expect sample 3840 at point 0 and again at point 256, because the second half of a
// raw trace covers the same times as the first. A demodulated trace is one run, so its point 256
// is sample 3000 + 256.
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
    // The first sweep has to start away from 0, or the 0 expected after the refusal would prove
    // nothing.
    ASSERT_NE(doc.m_traceAxis.At(0), 0.0);
    fake::script().sweepCode = -4;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    EXPECT_EQ(doc.m_traceAxis.At(0), 0.0);
}

struct NearestRow {
    const char* name;
    TraceAxis axis;
    int32_t points;
    double x;
    int32_t nearest;
};

class NearestPointOfAnAxis : public ::testing::TestWithParam<NearestRow> {};

TEST_P(NearestPointOfAnAxis, IsTheClosestPointHeldToTheAxis) {
    const NearestRow& row = GetParam();
    EXPECT_EQ(row.axis.Nearest(row.x, row.points), row.nearest);
}

// Five points at 80, 90, 100, 110 and 120 Hz.
const TraceAxis kFivePoints = TraceAxis::Sweep(100.0, 40.0, 5);

// On the rising axis 93 Hz is (93 - 80) / 10 = 1.3 steps and gives point 1, and 96 Hz is 1.6 and
// gives 2. A tie goes to the higher index, not the higher frequency: 95 Hz is 1.5 steps here and
// gives 2, but 2.5 steps on the falling axis and gives 3. The values of 1e300 have to be held to
// the axis before any conversion to an integer, which would be undefined. NaN and an empty axis
// both give 0, so a caller must check the point count before using the index.
INSTANTIATE_TEST_SUITE_P(
    TraceAxis, NearestPointOfAnAxis,
    ::testing::Values(NearestRow{"First", kFivePoints, 5, 80.0, 0},
                      NearestRow{"Last", kFivePoints, 5, 120.0, 4},
                      NearestRow{"BetweenNearerTheLower", kFivePoints, 5, 93.0, 1},
                      NearestRow{"BetweenNearerTheUpper", kFivePoints, 5, 96.0, 2},
                      NearestRow{"ExactlyHalfway", kFivePoints, 5, 95.0, 2},
                      NearestRow{"BelowTheFirst", kFivePoints, 5, 74.0, 0},
                      NearestRow{"FarBelowTheFirst", kFivePoints, 5, -1e300, 0},
                      NearestRow{"AboveTheLast", kFivePoints, 5, 126.0, 4},
                      NearestRow{"FarAboveTheLast", kFivePoints, 5, 1e300, 4},
                      NearestRow{"NotANumber", kFivePoints, 5, NAN, 0},
                      NearestRow{"FallingAxisHalfway", TraceAxis::Steps(120.0, -10.0), 5, 95.0, 3},
                      NearestRow{"OnePoint", TraceAxis::Sweep(100.0, 40.0, 1), 1, 300.0, 0},
                      NearestRow{"Empty", TraceAxis(), 0, 100.0, 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
