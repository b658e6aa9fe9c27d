// A measurement the library refuses (a negative code) is never shown as one: no valid trace, the
// refusing call and its code in the result line, the view redrawn. Zero and positive codes are
// successes, whatever note a positive one carries.
#include <cstdint>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "Format.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

// One way for a measurement to be answered. The row scripts the fake with a code, and the sign of
// that code picks which of the two result lines is expected.
struct MeasurementRow {
    const char* name;
    unsigned command;
    int dialog;  // 0: the command asks nothing
    // A plain function pointer is enough because the lambdas in the table capture nothing;
    // everything they need comes in as arguments.
    void (*answer)(fake::Script&, int32_t code);
    // The result line, with the code for its %d, when the code is negative and when it is not.
    const char* refusedResult;
    // A line without %d is passed through Format with the code all the same and is expected to
    // come out unchanged.
    const char* result;
};

// The Count rows turn every code that is not negative into a usable count and leave the sweep's
// own code at 0. With code 2, SlowSweepCount scripts a count of 211, and the expected line reads
// "returned 0. SweepSize = 211". With code -2 the count itself is refused, and the line names the
// count call instead.
const MeasurementRow kMeasurements[] = {
    {"SlowSweep", ID_COMMAND_SLOWSWEEP, IDD_SLOWSWEEP,
     [](fake::Script& s, int32_t code) {
         // The count has to succeed here, so that the refusal comes from the sweep call that
         // follows it.
         s.slowCount = 211;
         s.sweepCode = code;
     },
     "XEMBA_GetSlowSweep returned %d. SweepSize = 211",
     "XEMBA_GetSlowSweep returned %d. SweepSize = 211"},
    {"SlowSweepCount", ID_COMMAND_SLOWSWEEP, IDD_SLOWSWEEP,
     [](fake::Script& s, int32_t code) { s.slowCount = code < 0 ? code : 211; },
     "XEMBA_GetSlowSweepCount returned %d", "XEMBA_GetSlowSweep returned 0. SweepSize = 211"},
    {"FastSweep", ID_COMMAND_FASTSWEEP, IDD_FASTSWEEP,
     [](fake::Script& s, int32_t code) { s.sweepCode = code; },
     "XEMBA_GetFastSweep returned %d. SweepSize = 10",
     "XEMBA_GetFastSweep returned %d. SweepSize = 10"},
    {"FastSweepCount", ID_COMMAND_FASTSWEEP, IDD_FASTSWEEP,
     [](fake::Script& s, int32_t code) { s.fastCount = code < 0 ? code : 10; },
     "XEMBA_GetFastSweepCount returned %d", "XEMBA_GetFastSweep returned 0. SweepSize = 10"},
    {"TGThru", ID_COMMAND_TGSWEEP, 0, [](fake::Script& s, int32_t code) { s.tgCodes[0] = code; },
     "XEMBA_ProcTGSweep returned %d", "XEMBA_ProcTGSweep complete"},
    {"TGDevice", ID_COMMAND_TGSWEEP, 0, [](fake::Script& s, int32_t code) { s.tgCodes[1] = code; },
     "XEMBA_ProcTGSweep returned %d", "XEMBA_ProcTGSweep complete"},
    // A capture that succeeds leaves the result line as it was.
    {"RawIQ", ID_COMMAND_SHOWRAWIQ, IDD_ZSFREQ,
     [](fake::Script& s, int32_t code) { s.iqCode = code; }, "XEMBA_GetIQDataPacket returned %d",
     "earlier result"},
    {"FmIQ", ID_COMMAND_IQFMDEMOD, IDD_ZSFREQ,
     [](fake::Script& s, int32_t code) { s.iqCode = code; }, "XEMBA_GetIQDataPacket returned %d",
     "earlier result"},
    {"AmIQ", ID_COMMAND_IQAMDEMOD, IDD_ZSFREQ,
     [](fake::Script& s, int32_t code) { s.iqCode = code; }, "XEMBA_GetIQDataPacket returned %d",
     "earlier result"},
};

class AfterAMeasurement : public DocumentFixture {
protected:
    void SetUp() override {
        // This comes first because it ends by resetting the fake and the redraw count; the earlier
        // trace and result are laid on top of that clean start.
        InitializeAndConfigure();
        ASSERT_TRUE(doc.m_bTGPresent);
        // A trace from an earlier measurement, which a refused one must not leave on screen.
        doc.BeginTrace(4);
        doc.CompleteTrace(4);
        doc.m_strResult = "earlier result";
    }
};

// Combine pairs each of the nine rows with each of the five codes, which gives 45 tests, and the
// parameter arrives as a tuple of row and code.
class Measurement : public AfterAMeasurement,
                    public ::testing::WithParamInterface<std::tuple<MeasurementRow, int32_t>> {};

TEST_P(Measurement, IsATraceOnlyWhenTheLibraryDidIt) {
    const auto& [row, code] = GetParam();
    // The script is written after SetUp, whose reset of the fake comes before this point.
    row.answer(fake::script(), code);
    if (row.dialog != 0) ui.AcceptDialog(row.dialog);
    // Send reports that the command ran, which is true of a refused measurement as well; the
    // refusal shows only in the document.
    ASSERT_TRUE(Send(row.command));

    EXPECT_TRUE(ui.failures.empty());
    // The redraw count was zeroed in InitializeAndConfigure, so exactly one redraw belongs to this
    // command, whether it was refused or not.
    EXPECT_EQ(view.redraws, 1);
    // Only the sign decides: 2 counts as a success just as 0 does, and INT32_MIN as a refusal just
    // as -1 does.
    if (code < 0) {
        EXPECT_FALSE(doc.m_bTraceValid);
        EXPECT_EQ(doc.m_pTrace, nullptr);
        EXPECT_EQ(doc.m_nTracePoints, 0);
        EXPECT_EQ(doc.m_strResult, Format(row.refusedResult, code));
    } else {
        EXPECT_TRUE(doc.m_bTraceValid);
        EXPECT_GT(doc.m_nTracePoints, 0);
        EXPECT_EQ(doc.m_strResult, Format(row.result, code));
    }
}

INSTANTIATE_TEST_SUITE_P(Codes, Measurement,
                         ::testing::Combine(::testing::ValuesIn(kMeasurements),
                                            ::testing::Values(-2, -1, INT32_MIN, 0, 2)),
                         [](const auto& p) {
                             // Test names may not contain a minus sign, so -2 becomes "Minus2", as
                             // in SlowSweepMinus2. INT32_MIN is handled before the negation
                             // because its positive counterpart does not fit in int32_t.
                             const int32_t code = std::get<1>(p.param);
                             const std::string codeName = code == INT32_MIN ? "Min"
                                                          : code < 0
                                                              ? "Minus" + std::to_string(-code)
                                                              : std::to_string(code);
                             return std::string(std::get<0>(p.param).name) + codeName;
                         });

using TGRefused = AfterAMeasurement;

TEST_F(TGRefused, ThruEndsTheCommandBeforeTheDevicePrompt) {
    // Element 0 answers the first XEMBA_ProcTGSweep call and element 1 the second.
    fake::script().tgCodes[0] = -9;
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    // Both boxes come before the first call. The list ends there, so neither a further prompt nor
    // a second call may follow the refusal.
    EXPECT_EQ(fake::events(), (std::vector<std::string>{"MessageBox NOTE", "MessageBox USER ACTION",
                                                        "XEMBA_ProcTGSweep"}));
    EXPECT_EQ(doc.m_strResult, "XEMBA_ProcTGSweep returned -9");
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
}

TEST_F(TGRefused, DeviceGivesItsOwnCode) {
    fake::script().tgCodes[1] = -4;
    ASSERT_TRUE(Send(ID_COMMAND_TGSWEEP));
    // The first call succeeds here, so the command goes on: a third box follows the two that
    // precede the first call, and the second call returns the -4.
    EXPECT_EQ(fake::callsNamed("XEMBA_ProcTGSweep").size(), 2u);
    EXPECT_EQ(ui.messageBoxes.size(), 3u);
    EXPECT_EQ(doc.m_strResult, "XEMBA_ProcTGSweep returned -4");
    EXPECT_FALSE(doc.m_bTraceValid);
}

// The trace kind before and after a refused capture, for each I/Q command.
struct IQKindRow {
    const char* name;
    unsigned command;
    int32_t kindBefore;
    int32_t kindAfter;  // the kind the capture would have stored
};

class IQRefused : public AfterAMeasurement, public ::testing::WithParamInterface<IQKindRow> {};

TEST_P(IQRefused, ShowsNoCenterAndKeepsTheKindAsWritten) {
    const IQKindRow& row = GetParam();
    // Set directly, so that a row can start from a kind without running the capture that would
    // normally leave it.
    doc.m_nTraceKind = row.kindBefore;
    fake::script().iqCode = -2;
    ui.AcceptDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(row.command));
    // The box with the actual center frequency belongs to a successful capture only.
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(doc.m_strResult, "XEMBA_GetIQDataPacket returned -2");
    // The kind is stored even though the capture was refused. Raw replaces only a spectrum kind:
    // it turns TRACE_SPECTRUM into TRACE_RAW_IQ but leaves TRACE_AM as it is.
    EXPECT_EQ(doc.m_nTraceKind, row.kindAfter);
    EXPECT_FALSE(doc.m_bTraceValid);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, IQRefused,
    ::testing::Values(IQKindRow{"RawAfterASweep", ID_COMMAND_SHOWRAWIQ, TRACE_SPECTRUM,
                                TRACE_RAW_IQ},
                      IQKindRow{"RawAfterAm", ID_COMMAND_SHOWRAWIQ, TRACE_AM, TRACE_AM},
                      IQKindRow{"Fm", ID_COMMAND_IQFMDEMOD, TRACE_SPECTRUM, TRACE_FM},
                      IQKindRow{"Am", ID_COMMAND_IQAMDEMOD, TRACE_FM, TRACE_AM}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
