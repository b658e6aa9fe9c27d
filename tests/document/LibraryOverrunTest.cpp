// A library that writes past the buffer it was given fails that measurement: the result line
// names the call, no trace remains, and nothing else of the program is touched. The writes land
// in the buffer's guard band, so the sanitizer build sees no overflow either.
#include <cstdint>
#include <string>
#include <tuple>

#include "DocumentFixture.h"

namespace {

struct OverrunRow {
    const char* name;
    unsigned command;
    int dialog;  // 0: the command asks nothing
    // Scripts the library to write `past` elements past one of the buffers it is given.
    void (*overrun)(fake::Script&, int32_t past);
    const char* result;
    size_t messageBoxes;  // shown before the command failed
};

// Writes `past` values after the first `count` of `values`.
template <class T>
void WritePast(T* values, int32_t count, int32_t past) {
    for (int32_t k = count; k < count + past; ++k) values[k] = T{-7};
}

const OverrunRow kOverruns[] = {
    {"SlowSweep", ID_COMMAND_SLOWSWEEP, IDD_SLOWSWEEP,
     [](fake::Script& s, int32_t past) {
         s.slowCount = 211;
         s.sweepPointsPastCapacity = past;
     },
     "XEMBA_GetSlowSweep wrote past the 211 points it was given", 0},
    {"FastSweep", ID_COMMAND_FASTSWEEP, IDD_FASTSWEEP,
     [](fake::Script& s, int32_t past) {
         s.fastCount = 569;
         s.sweepPointsPastCapacity = past;
     },
     "XEMBA_GetFastSweep wrote past the 569 points it was given", 0},
    {"TGThru", ID_COMMAND_TGSWEEP, 0,
     [](fake::Script& s, int32_t past) {
         s.fillTG = [past](double* levels, int32_t points, int call) {
             if (call == 0) WritePast(levels, points, past);
         };
     },
     "XEMBA_ProcTGSweep wrote past the 1000 points it was given", 2},
    {"TGDevice", ID_COMMAND_TGSWEEP, 0,
     [](fake::Script& s, int32_t past) {
         s.fillTG = [past](double* levels, int32_t points, int call) {
             if (call == 1) WritePast(levels, points, past);
         };
     },
     "XEMBA_ProcTGSweep wrote past the 1000 points it was given", 3},
    {"RawIQ_I", ID_COMMAND_SHOWRAWIQ, IDD_ZSFREQ,
     [](fake::Script& s, int32_t past) {
         s.fillIQ = [past](int32_t* i, int32_t*, int32_t count) { WritePast(i, count, past); };
     },
     "XEMBA_GetIQDataPacket wrote past the 4096 samples it was given", 0},
    {"FmIQ_Q", ID_COMMAND_IQFMDEMOD, IDD_ZSFREQ,
     [](fake::Script& s, int32_t past) {
         s.fillIQ = [past](int32_t*, int32_t* q, int32_t count) { WritePast(q, count, past); };
     },
     "XEMBA_GetIQDataPacket wrote past the 4096 samples it was given", 0},
};

class WrittenPast : public DocumentFixture,
                    public ::testing::WithParamInterface<std::tuple<OverrunRow, int32_t>> {
protected:
    void SetUp() override {
        InitializeAndConfigure();
        doc.m_bTGPresent = true;
        // A trace from an earlier measurement, which a failed one must not leave on screen.
        doc.BeginTrace(4);
        doc.CompleteTrace(4);
    }
};

TEST_P(WrittenPast, FailsTheMeasurementByTheCallsName) {
    const auto& [row, past] = GetParam();
    row.overrun(fake::script(), past);
    if (row.dialog != 0) ui.AcceptDialog(row.dialog);
    ASSERT_TRUE(Send(row.command));

    EXPECT_EQ(doc.m_strResult, row.result);
    EXPECT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace, nullptr);
    EXPECT_EQ(doc.m_nTracePoints, 0);
    EXPECT_EQ(ui.messageBoxes.size(), row.messageBoxes);
    EXPECT_TRUE(ui.failures.empty());
    EXPECT_EQ(view.redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(Calls, WrittenPast,
                         ::testing::Combine(::testing::ValuesIn(kOverruns),
                                            ::testing::Values(1, 100)),
                         [](const auto& p) {
                             return std::string(std::get<0>(p.param).name) + "_" +
                                    std::to_string(std::get<1>(p.param)) + "_past";
                         });

using WrittenPastOnce = DocumentFixture;

// The writing past is what the user is told, whatever code the call returned.
TEST_F(WrittenPastOnce, OutweighsARefusingCode) {
    InitializeAndConfigure();
    fake::script().fastCount = 569;
    fake::script().sweepPointsPastCapacity = 1;
    fake::script().sweepCode = -3;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    EXPECT_EQ(doc.m_strResult, "XEMBA_GetFastSweep wrote past the 569 points it was given");
}

// The library still sees the capacity it always did, and the next measurement is sound.
TEST_F(WrittenPastOnce, LeavesTheNextMeasurementWhole) {
    InitializeAndConfigure();
    fake::script().fastCount = 569;
    fake::script().sweepPointsPastCapacity = 100;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    ASSERT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(fake::callsNamed("XEMBA_GetFastSweep").at(0).pointCountIn, 569);

    fake::script().sweepPointsPastCapacity = 0;
    ui.AcceptDialog(IDD_FASTSWEEP);
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    ASSERT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_strResult, "XEMBA_GetFastSweep returned 0. SweepSize = 569");
    ASSERT_EQ(doc.m_nTracePoints, 569);
    for (int32_t k = 0; k < 569; ++k) EXPECT_EQ(doc.m_pTrace[k], -100.0 + k) << k;
}

}  // namespace
