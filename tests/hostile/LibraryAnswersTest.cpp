// Whatever the instrument library answers: a negative count or code ends the command with no
// trace and the refusing call on screen, a count no buffer can hold also with a failure report;
// point counts are held to the buffer; positive codes are shown with the trace;
// extreme levels and samples give a valid trace that draws inside its box.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "HostileFixture.h"
#include "NamedRow.h"
#include "RecordingDC.h"
#include "SweepDemoView.h"
#include "TraceGeometry.h"

namespace {

using rows::PrintTo;

// Scripts the fake instrument library with extreme answers, sends commands to the document and
// compares its result line, trace and flags with what a table row expects. The tables cover
// sweeps, I/Q packets and setup codes; the single tests cover allocating after a refusal,
// tracking-generator levels and floating-point traps. Where MeasureOnce is used, it runs before
// the script is changed, because its own sweep has to succeed and because it resets the fake at
// its end. Tests that feed in levels or samples finish by drawing the document through a recording
// device context.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kDenormal = std::numeric_limits<double>::denorm_min();

// Draws the document and checks every line and pen move against the frame box.
void ExpectDrawnInsideBox(CSweepDemoDoc& doc) {
    CSweepDemoView view;
    // The view is a local object, so it is removed again before the function returns; otherwise
    // the document would still list a destroyed view.
    doc.AddView(&view);
    RecordingDC dc;
    view.OnDraw(&dc);
    doc.RemoveView(&view);
    for (const DCCall& call : dc.Calls()) {
        // Only pen moves and line ends are held to the box; other recorded calls, such as text,
        // are skipped.
        if (call.op != DCCall::Op::MoveTo && call.op != DCCall::Op::LineTo) continue;
        // The edges count as inside: a point exactly on the frame passes.
        EXPECT_TRUE(call.x >= plot::kBoxLeft && call.x <= plot::kBoxRight &&
                    call.y >= plot::kBoxTop && call.y <= plot::kBoxBottom)
            << call.ToString();
    }
}

// Chooses the checks a sweep row gets. The two refusals share the checks for a missing trace, but
// only kTooLarge expects an entry in ui.failures.
enum class Outcome {
    kTrace,
    kRefused,   // a negative count or code: no trace, the refusing call in the result line
    kTooLarge,  // a count no buffer can hold: the same, and a failure report
};

// One sweep command with what the fake answers at each stage: the count, the points reported and
// written, the levels and the return code. A row that leaves reported and written empty and ends
// in a trace expects as many points as the count.
struct SweepAnswer {
    const char* name;
    unsigned command;
    int32_t count;
    std::optional<int32_t> reported;  // *pointCount as the sweep leaves it
    std::optional<int32_t> written;   // values the sweep writes
    int32_t code;
    double level;  // every level written
    // What the user sees: a trace of this many points, or none.
    Outcome outcome;
    // Compared only for kTrace; the refused rows carry 0 here and it is not read.
    int32_t points;
};

// The expected points are the reported number held between 0 and the count. With a count of 10, a
// report of 11 or kMax gives 10 points, while -5 or kMin gives 0 and still a valid trace. Of the
// codes, only negative ones refuse: 1 and kMax keep the trace just as 0 does.
const SweepAnswer kSweepAnswers[] = {
    {"negative_count", ID_COMMAND_SLOWSWEEP, -1, {}, {}, 0, -50, Outcome::kRefused, 0},
    {"most_negative_count", ID_COMMAND_FASTSWEEP, kMin, {}, {}, 0, -50, Outcome::kRefused, 0},
    {"count_just_above_limit",
     ID_COMMAND_SLOWSWEEP,
     CSweepDemoDoc::kMaxTracePoints + 1,
     {},
     {},
     0,
     -50,
     Outcome::kTooLarge,
     0},
    {"largest_count", ID_COMMAND_FASTSWEEP, kMax, {}, {}, 0, -50, Outcome::kTooLarge, 0},
    {"zero_count", ID_COMMAND_FASTSWEEP, 0, {}, {}, 0, -50, Outcome::kTrace, 0},
    {"reported_one_above_capacity", ID_COMMAND_SLOWSWEEP, 10, 11, {}, 0, -50, Outcome::kTrace, 10},
    {"reported_largest", ID_COMMAND_FASTSWEEP, 10, kMax, {}, 0, -50, Outcome::kTrace, 10},
    {"reported_negative", ID_COMMAND_SLOWSWEEP, 10, -5, {}, 0, -50, Outcome::kTrace, 0},
    {"reported_most_negative", ID_COMMAND_FASTSWEEP, 10, kMin, {}, 0, -50, Outcome::kTrace, 0},
    {"fewer_written_and_reported", ID_COMMAND_SLOWSWEEP, 10, 4, 4, 0, -50, Outcome::kTrace, 4},
    {"nan_levels", ID_COMMAND_FASTSWEEP, 100, {}, {}, 0, kNaN, Outcome::kTrace, 100},
    {"infinite_levels", ID_COMMAND_SLOWSWEEP, 100, {}, {}, 0, -kInf, Outcome::kTrace, 100},
    {"denormal_levels", ID_COMMAND_FASTSWEEP, 100, {}, {}, 0, kDenormal, Outcome::kTrace, 100},
    {"largest_levels",
     ID_COMMAND_SLOWSWEEP,
     100,
     {},
     {},
     0,
     std::numeric_limits<double>::max(),
     Outcome::kTrace,
     100},
    {"code_minus_one", ID_COMMAND_SLOWSWEEP, 10, {}, {}, -1, -50, Outcome::kRefused, 0},
    {"code_refused_argument", ID_COMMAND_FASTSWEEP, 10, {}, {}, -8, -50, Outcome::kRefused, 0},
    {"code_positive", ID_COMMAND_SLOWSWEEP, 10, {}, {}, 1, -50, Outcome::kTrace, 10},
    {"code_most_negative", ID_COMMAND_FASTSWEEP, 10, {}, {}, kMin, -50, Outcome::kRefused, 0},
    {"code_largest", ID_COMMAND_SLOWSWEEP, 10, {}, {}, kMax, -50, Outcome::kTrace, 10},
};

class SweepAnswers : public HostileFixture, public ::testing::WithParamInterface<SweepAnswer> {};

// Takes one row from script to drawing. Whatever the outcome, the command counts as handled, so
// Send returns true, and the view is redrawn exactly once.
TEST_P(SweepAnswers, LeaveTheDocumentSound) {
    const SweepAnswer& a = GetParam();
    MeasureOnce();
    fake::Script& s = fake::script();
    // Both counts get the row's value, so it does not matter here which of the two the command
    // asks for.
    s.slowCount = s.fastCount = a.count;
    s.sweepPointsReported = a.reported;
    s.sweepPointsWritten = a.written;
    s.sweepCode = a.code;
    const double level = a.level;
    // Each index gets the same level, so the loop at the end can check a point without knowing its
    // position.
    s.sweepValue = [level](int32_t) { return level; };
    const bool slow = a.command == ID_COMMAND_SLOWSWEEP;
    ui.AcceptDialog(slow ? IDD_SLOWSWEEP : IDD_FASTSWEEP);
    ASSERT_TRUE(Send(a.command));

    const char* acquisition = slow ? "XEMBA_GetSlowSweep" : "XEMBA_GetFastSweep";
    const std::string countCall = std::string(acquisition) + "Count";
    EXPECT_EQ(view.redraws, 1);
    if (a.outcome == Outcome::kTooLarge) {
        ASSERT_EQ(ui.failures.size(), 1u);
        // The report has to name the refused count: for kMax it must contain "2147483647 points".
        EXPECT_NE(ui.failures[0].find(std::to_string(a.count) + " points"), std::string::npos)
            << ui.failures[0];
    } else {
        EXPECT_TRUE(ui.failures.empty());
    }
    if (a.outcome != Outcome::kTrace) {
        EXPECT_FALSE(doc.m_bTraceValid);
        EXPECT_EQ(doc.m_pTrace, nullptr);
        // A refusal comes either from the count call or from the sweep itself, and the result line
        // names the one that refused. A slow count of -1 gives "XEMBA_GetSlowSweepCount returned
        // -1"; a fast count of 10 with code -8 gives "XEMBA_GetFastSweep returned -8. SweepSize =
        // 10".
        const bool countRefused = a.count < 0 || a.outcome == Outcome::kTooLarge;
        EXPECT_EQ(doc.m_strResult, countRefused ? countCall + " returned " + std::to_string(a.count)
                                                : std::string(acquisition) + " returned " +
                                                      std::to_string(a.code) +
                                                      ". SweepSize = " + std::to_string(a.count));
        // After a refused count the sweep must not be called at all, since there is no buffer for
        // it to fill. A refused code can only come from a sweep that did run, hence one call.
        EXPECT_EQ(fake::callsNamed(acquisition).size(), countRefused ? 0u : 1u);
    } else {
        ASSERT_TRUE(doc.m_bTraceValid);
        ASSERT_NE(doc.m_pTrace, nullptr);
        EXPECT_EQ(doc.m_nTracePoints, a.points);
        // The capacity may exceed the points: a count of 10 with 4 reported leaves room for more
        // than the trace uses.
        EXPECT_GE(doc.TraceCapacity(), doc.m_nTracePoints);
        // SweepSize is the count and not the points kept, so the row that reports 4 of 10 points
        // still shows 10.
        EXPECT_EQ(doc.m_strResult, std::string(acquisition) + " returned " +
                                       std::to_string(a.code) +
                                       ". SweepSize = " + std::to_string(a.count));
        for (int32_t k = 0; k < doc.m_nTracePoints; ++k) {
            // Levels must be stored exactly as they came, so they are compared without a
            // tolerance. NaN is not equal to itself and needs the second test.
            EXPECT_TRUE(doc.m_pTrace[k] == level ||
                        (std::isnan(level) && std::isnan(doc.m_pTrace[k])));
        }
    }
    // Refused rows are drawn too, so the view also has to cope with a document that has no trace.
    ExpectDrawnInsideBox(doc);
}

INSTANTIATE_TEST_SUITE_P(Answers, SweepAnswers, ::testing::ValuesIn(kSweepAnswers),
                         [](const auto& row) { return std::string(row.param.name); });

// The count of -7 makes the document drop its trace. The next count of 25 is larger than the 10
// points MeasureOnce took, so a buffer left over from that sweep could not serve it.
TEST_F(HostileFixture, AfterAFailedAllocationTheNextSweepAllocatesAfresh) {
    MeasureOnce();
    fake::script().fastCount = -7;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    ASSERT_EQ(doc.m_pTrace, nullptr);
    fake::script().fastCount = 25;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_nTracePoints, 25);
    EXPECT_EQ(doc.TraceCapacity(), 25);
}

// I/Q packets at the ends of the sample range, and tuned centers that are no number.
struct IQAnswer {
    const char* name;
    unsigned command;
    int32_t i, q;  // every sample
    double actualCenterHz;
    const char* message;  // the message box's text
};

// The message prints the center with six decimals, so 1e6 reads 1000000.000000, while NaN and the
// infinities appear as words. The samples sit where integer arithmetic runs out: kMin has no
// positive counterpart in int32_t, and the squares of two kMin add up to 2^63, one more than
// int64_t can hold. The silent packet has no magnitude at all, and its trace must be finite as
// well.
const IQAnswer kIQAnswers[] = {
    {"fm_most_negative_samples", ID_COMMAND_IQFMDEMOD, kMin, kMin, 1e6,
     "Actual Center Frequency: 1000000.000000 Hz"},
    {"fm_largest_samples", ID_COMMAND_IQFMDEMOD, kMax, kMin, 1e6,
     "Actual Center Frequency: 1000000.000000 Hz"},
    {"am_most_negative_samples", ID_COMMAND_IQAMDEMOD, kMin, kMin, 1e6,
     "Actual Center Frequency: 1000000.000000 Hz"},
    {"am_largest_samples", ID_COMMAND_IQAMDEMOD, kMax, kMax, 1e6,
     "Actual Center Frequency: 1000000.000000 Hz"},
    {"am_silent_packet", ID_COMMAND_IQAMDEMOD, 0, 0, 1e6,
     "Actual Center Frequency: 1000000.000000 Hz"},
    {"raw_extremes", ID_COMMAND_SHOWRAWIQ, kMin, kMax, 1e6,
     "Actual Center Frequency: 1000000.000000 Hz"},
    {"center_nan", ID_COMMAND_SHOWRAWIQ, 1, 2, kNaN, "Actual Center Frequency: nan Hz"},
    {"center_infinite", ID_COMMAND_IQFMDEMOD, 1, 2, kInf, "Actual Center Frequency: inf Hz"},
    {"center_minus_infinite", ID_COMMAND_IQAMDEMOD, 1, 2, -kInf,
     "Actual Center Frequency: -inf Hz"},
};

class IQAnswers : public HostileFixture, public ::testing::WithParamInterface<IQAnswer> {};

// One body serves the raw, FM and AM commands, which share the dialog, the message box and the
// trace length. An odd center may change the message only; the trace has to be valid all the same.
TEST_P(IQAnswers, GiveAFiniteTraceAndTheirMessage) {
    const IQAnswer& a = GetParam();
    MeasureOnce();
    // The capture refers to the row, which outlives the Send below that makes the fake call this
    // function.
    fake::script().fillIQ = [&a](int32_t* i, int32_t* q, int32_t count) {
        for (int32_t n = 0; n < count; ++n) {
            i[n] = a.i;
            q[n] = a.q;
        }
    };
    fake::script().actualCenterHz = a.actualCenterHz;
    ui.AcceptDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(a.command));
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].text, a.message);
    ASSERT_TRUE(doc.m_bTraceValid);
    ASSERT_EQ(doc.m_nTracePoints, 512);
    // The values differ from command to command, so only their being finite is checked; k tells
    // which point failed.
    for (int32_t k = 0; k < 512; ++k) EXPECT_TRUE(std::isfinite(doc.m_pTrace[k])) << k;
    ExpectDrawnInsideBox(doc);
}

INSTANTIATE_TEST_SUITE_P(Answers, IQAnswers, ::testing::ValuesIn(kIQAnswers),
                         [](const auto& row) { return std::string(row.param.name); });

// Codes of the setup calls: shown, never acted on, except the tracking-generator probe's.
struct SetupAnswer {
    const char* name;
    int32_t initializeCode;
    int32_t probeCode;
    int32_t configureCode;
    // Expected after both commands: true only where the probe answered exactly 0. A code of 1
    // means no generator just as -1 does.
    bool tgPresent;
};

// The middle rows move one code at a time away from zero, so a flag that followed the wrong call
// would show. A failing initialize or configure leaves the generator present.
const SetupAnswer kSetupAnswers[] = {
    {"all_zero", 0, 0, 0, true},
    {"initialize_fails", -1, 0, 0, true},
    {"probe_fails", 0, -1, 0, false},
    {"probe_positive", 0, 1, 0, false},
    {"configure_most_negative", 0, 0, kMin, true},
    {"all_largest", kMax, kMax, kMax, false},
};

// Built on DocumentFixture because the test sends Initialize and Configure itself, with the row's
// codes already scripted.
class SetupAnswers : public DocumentFixture, public ::testing::WithParamInterface<SetupAnswer> {};

TEST_P(SetupAnswers, AreShownAndOnlyTheProbeCounts) {
    const SetupAnswer& a = GetParam();
    fake::script().initializeCode = a.initializeCode;
    fake::script().tgProbeCode = a.probeCode;
    fake::script().configureCode = a.configureCode;
    ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
    EXPECT_EQ(doc.m_strResult, "XEMBA_Initialize returned " + std::to_string(a.initializeCode));
    ui.AcceptDialog(IDD_CONFIG);
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    EXPECT_EQ(doc.m_strResult, "XEMBA_Configure returned " + std::to_string(a.configureCode));
    // Both flags are set even when the call answered -1 or kMin.
    EXPECT_TRUE(doc.m_bInitialized && doc.m_bConfigured);
    // Read after both commands, so the test does not depend on which of them runs the probe.
    EXPECT_EQ(doc.m_bTGPresent, a.tgPresent);
    // The sweep's menu command has to follow the flag, so a user without a generator cannot start
    // it.
    EXPECT_EQ(Enabled(ID_COMMAND_TGSWEEP), a.tgPresent);
}

INSTANTIATE_TEST_SUITE_P(Answers, SetupAnswers, ::testing::ValuesIn(kSetupAnswers),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(HostileFixture, TrackingGeneratorSweepKeepsLevelsThatAreNoNumber) {
    MeasureOnce();
    fake::script().fillTG = [](double* levels, int32_t points, int call) {
        // Call 0 delivers NaN at each point; a later call alternates, with -inf at even k and +inf
        // at odd k. NaN combined with either stays NaN, which is why the first trace value is
        // expected to be NaN below.
        for (int32_t k = 0; k < points; ++k) levels[k] = call == 0 ? kNaN : (k % 2 ? kInf : -kInf);
    };
    // Set by hand, so that the command is available whatever the probe answered.
    doc.m_bTGPresent = true;
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    ASSERT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_nTracePoints, 999);
    EXPECT_TRUE(std::isnan(doc.m_pTrace[0]));
    ExpectDrawnInsideBox(doc);
}

// A vendor's library may unmask floating-point traps for itself. The program's own arithmetic on
// the NaN and huge levels it returns (scaling, drawing, the differences of the tracking
// generator) must still run with the traps masked, as before the call.
TEST_F(HostileFixture, ALibraryThatUnmasksFloatingPointTrapsLeavesThemMaskedForTheProgram) {
    MeasureOnce();
    // Plays a library that changes the floating-point environment during its calls. If a trap
    // stayed on, the next invalid or overflowing operation in the program would raise SIGFPE and
    // end the whole test run instead of giving NaN or infinity.
    fake::script().duringCall = [](const std::string&) {
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    };
    fake::script().sweepValue = [](int32_t i) { return i % 2 ? kNaN : 1e308; };
    fake::script().fillTG = [](double* levels, int32_t points, int call) {
        // At even k the two measurements are -1e308 and 1e308. Their difference of 2e308 is beyond
        // the largest double, about 1.8e308, so the subtraction overflows; at odd k it meets a
        // NaN.
        for (int32_t k = 0; k < points; ++k)
            levels[k] = call == 0 ? -1e308 : (k % 2 ? kNaN : 1e308);
    };
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    // fegetexcept gives the set of traps that are switched on, so 0 means that all are masked
    // again.
    EXPECT_EQ(fegetexcept(), 0);
    ASSERT_TRUE(doc.m_bTraceValid);
    // Scaling NaN and 1e308 for the screen happens after the command, so it needs the masks that
    // the command left behind.
    ExpectDrawnInsideBox(doc);

    doc.m_bTGPresent = true;
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    EXPECT_EQ(fegetexcept(), 0);
    ASSERT_TRUE(doc.m_bTraceValid);
    ExpectDrawnInsideBox(doc);
}

}  // namespace
