// Slow Sweep and Fast Sweep, each case run for both commands where they share it.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "DialogTemplates.h"
#include "DocumentFixture.h"
#include "Format.h"
#include "InstrumentFacts.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

// What a test needs to know of one sweep command.
struct Sweep {
    const char* name;
    unsigned command;
    int dialog;
    int centerField;
    int spanField;
    int fftList;
    const char* countCall;
    const char* acquisitionCall;
    const char* presetCenter;
    const char* presetSpan;
    int presetIndex;
    bool isSlow;  // the slow calls take the extra arguments
    double presetStartHz;
    double presetStopHz;
    double presetFftSize;
};

const Sweep kSlow{
    .name = "Slow",
    .command = ID_COMMAND_SLOWSWEEP,
    .dialog = IDD_SLOWSWEEP,
    .centerField = IDC_SLOW_CENTER,
    .spanField = IDC_SLOW_SPAN,
    .fftList = IDC_SLOW_FFTSIZE,
    .countCall = "XEMBA_GetSlowSweepCount",
    .acquisitionCall = "XEMBA_GetSlowSweep",
    .presetCenter = "315",
    .presetSpan = "100",
    .presetIndex = 4,
    .isSlow = true,
    .presetStartHz = 314950000.0,
    .presetStopHz = 315050000.0,
    .presetFftSize = 1024,
};
const Sweep kFast{
    .name = "Fast",
    .command = ID_COMMAND_FASTSWEEP,
    .dialog = IDD_FASTSWEEP,
    .centerField = IDC_FAST_CENTER,
    .spanField = IDC_FAST_SPAN,
    .fftList = IDC_FAST_FFTSIZE,
    .countCall = "XEMBA_GetFastSweepCount",
    .acquisitionCall = "XEMBA_GetFastSweep",
    .presetCenter = "350",
    .presetSpan = "100",
    .presetIndex = 2,
    .isSlow = false,
    .presetStartHz = 300000000.0,
    .presetStopHz = 400000000.0,
    .presetFftSize = 64,
};

// The numeric arguments each call should receive.
std::vector<double> CountArgs(const Sweep& sweep, double startHz, double stopHz, double fftSize) {
    if (sweep.isSlow) return {startHz, stopHz, fftSize, 0};
    return {startHz, stopHz, fftSize};
}

std::vector<double> AcquisitionArgs(const Sweep& sweep, double startHz, double stopHz,
                                    double fftSize, double derivedCount = 16) {
    if (sweep.isSlow) return {startHz, stopHz, fftSize, derivedCount, 0, 0};
    return {startHz, stopHz, fftSize, 0, 0};
}

std::string SweepName(const Sweep& sweep) {
    return sweep.name;
}

class SweepTest : public DocumentFixture {
protected:
    void SetUp() override {
        InitializeAndConfigure();
        // A trace from an earlier measurement, to see what each case keeps of it.
        doc.BeginTrace(4);
        doc.CompleteTrace(4);
        doc.m_nTraceKind = TRACE_AM;
        doc.m_strResult = "earlier result";
    }

    // Runs the command with the dialog confirmed after `edit` has had its way.
    void RunConfirmed(const Sweep& sweep, std::function<void(ScriptedDialog&)> edit = {}) {
        ui.ExpectDialog(sweep.dialog, [edit](ScriptedDialog& d) {
            if (edit) edit(d);
            EXPECT_TRUE(d.PressOK());
        });
        ASSERT_TRUE(Send(sweep.command));
    }

    static fake::Call Only(const char* name) {
        const auto named = fake::callsNamed(name);
        EXPECT_EQ(named.size(), 1u) << name;
        return named.empty() ? fake::Call{} : named[0];
    }
};

class EitherSweep : public SweepTest, public ::testing::WithParamInterface<Sweep> {};

TEST_P(EitherSweep, PresetsReachBothCallsAndLeaveASpectrum) {
    const Sweep& sweep = GetParam();
    fake::script().slowCount = fake::script().fastCount = 801;
    RunConfirmed(sweep);

    EXPECT_EQ(Only(sweep.countCall).args,
              CountArgs(sweep, sweep.presetStartHz, sweep.presetStopHz, sweep.presetFftSize));
    const fake::Call acquisition = Only(sweep.acquisitionCall);
    EXPECT_EQ(acquisition.args,
              AcquisitionArgs(sweep, sweep.presetStartHz, sweep.presetStopHz, sweep.presetFftSize));
    ASSERT_EQ(acquisition.ptrs.size(), 2u);
    EXPECT_EQ(acquisition.ptrs[0], doc.m_pTrace.get());
    EXPECT_EQ(acquisition.pointCountIn, 801);
    EXPECT_EQ(fake::calls().size(), 2u);

    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
    EXPECT_EQ(doc.TraceCapacity(), 801);
    EXPECT_EQ(doc.m_nTracePoints, 801);
    EXPECT_EQ(doc.m_pTrace[800], -100.0 + 800);
    EXPECT_EQ(doc.m_strResult, std::string(sweep.acquisitionCall) + " returned 0. SweepSize = 801");
    EXPECT_EQ(doc.m_strStatus, "Initializing");
    EXPECT_EQ(view.redraws, 1);
    EXPECT_GE(ui.waitCursorShown, 2);
    EXPECT_EQ(ui.waitDepth, 0);
}

TEST_P(EitherSweep, CancelCallsNothingAndChangesNothing) {
    const Sweep& sweep = GetParam();
    const double* trace = doc.m_pTrace.get();
    ui.ExpectDialog(sweep.dialog, [&](ScriptedDialog& d) {
        d.Type(sweep.centerField, "1");
        d.PressCancel();
    });
    ASSERT_TRUE(Send(sweep.command));
    EXPECT_TRUE(fake::calls().empty());
    EXPECT_EQ(doc.m_pTrace.get(), trace);
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_nTracePoints, 4);
    EXPECT_EQ(doc.m_nTraceKind, TRACE_AM);
    EXPECT_EQ(doc.m_strResult, "earlier result");
    EXPECT_EQ(view.redraws, 0);
}

TEST_P(EitherSweep, EveryRunOpensOnThePresets) {
    const Sweep& sweep = GetParam();
    for (int run = 0; run < 2; ++run) {
        RunConfirmed(sweep, [&](ScriptedDialog& d) {
            EXPECT_EQ(d.Text(sweep.centerField), sweep.presetCenter);
            EXPECT_EQ(d.Text(sweep.spanField), sweep.presetSpan);
            EXPECT_EQ(d.Selection(sweep.fftList), sweep.presetIndex);
            d.Type(sweep.centerField, "123.5");
            d.Type(sweep.spanField, "1");
            d.Select(sweep.fftList, 0);
        });
    }
    EXPECT_EQ(fake::callsNamed(sweep.acquisitionCall).size(), 2u);
}

class CountNoBufferHolds : public SweepTest,
                           public ::testing::WithParamInterface<std::tuple<Sweep, int32_t>> {};

// A negative count is the library's refusal; a huge one is also reported, since no buffer can
// hold it. Either way the count's answer is on screen and there is no trace.
TEST_P(CountNoBufferHolds, EndsTheCommandWithNoTraceLeft) {
    const auto& [sweep, count] = GetParam();
    fake::script().slowCount = fake::script().fastCount = count;
    RunConfirmed(sweep);
    EXPECT_EQ(ui.failures.size(), count < 0 ? 0u : 1u);
    EXPECT_TRUE(fake::callsNamed(sweep.acquisitionCall).empty());
    EXPECT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace, nullptr);
    EXPECT_EQ(doc.m_strResult, Format("%s returned %d", sweep.countCall, count));
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(ui.waitDepth, 0);
    // The dialog is gone with the command: the next run opens afresh and completes.
    fake::script().slowCount = fake::script().fastCount = 3;
    RunConfirmed(sweep);
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_nTracePoints, 3);
}

INSTANTIATE_TEST_SUITE_P(Counts, CountNoBufferHolds,
                         ::testing::Combine(::testing::Values(kSlow, kFast),
                                            ::testing::Values(-1, INT32_MIN, INT32_MAX)),
                         [](const auto& p) {
                             const int32_t count = std::get<1>(p.param);
                             const char* name = count == -1 ? "MinusOne"
                                                : count < 0 ? "Min"
                                                            : "Max";
                             return SweepName(std::get<0>(p.param)) + name;
                         });

// How the library answers, and what the document must make of it.
struct Answer {
    const char* name;
    int32_t count;
    std::optional<int32_t> written;
    std::optional<int32_t> reported;
    int32_t code;
    int32_t expectedPoints;
};

const Answer kAnswers[] = {
    {"OneShortOfTheCount", 801, 800, std::nullopt, 0, 800},
    {"NoPoints", 0, std::nullopt, std::nullopt, 0, 0},
    {"ClaimsMoreThanItWasGiven", 10, std::nullopt, 50, 0, 10},
    {"ClaimsAHugeCount", 10, std::nullopt, INT32_MAX, 3, 10},
    {"ClaimsANegativeCount", 10, std::nullopt, -3, 0, 0},
};

class LibraryAnswer : public SweepTest,
                      public ::testing::WithParamInterface<std::tuple<Sweep, Answer>> {};

TEST_P(LibraryAnswer, LeavesAValidSpectrumNoLargerThanItsBuffer) {
    const auto& [sweep, answer] = GetParam();
    fake::script().slowCount = fake::script().fastCount = answer.count;
    fake::script().sweepPointsWritten = answer.written;
    fake::script().sweepPointsReported = answer.reported;
    fake::script().sweepCode = answer.code;
    RunConfirmed(sweep);

    EXPECT_EQ(Only(sweep.acquisitionCall).pointCountIn, answer.count);
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_NE(doc.m_pTrace, nullptr);
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
    EXPECT_EQ(doc.TraceCapacity(), answer.count);
    EXPECT_EQ(doc.m_nTracePoints, answer.expectedPoints);
    EXPECT_EQ(doc.m_strResult, Format("%s returned %d. SweepSize = %d", sweep.acquisitionCall,
                                      answer.code, answer.count));
    EXPECT_EQ(view.redraws, 1);
}

// Points a library claims but never wrote are no levels: the sweep fails and says so, whichever
// of them it left alone.
TEST_P(EitherSweep, AClaimOfPointsNeverWrittenFailsTheSweep) {
    const Sweep& sweep = GetParam();
    for (const auto& [written, skipped] : {std::pair{3, -1}, std::pair{10, 0}, std::pair{10, 9}}) {
        fake::script().slowCount = fake::script().fastCount = 10;
        fake::script().sweepPointsWritten = written;
        fake::script().sweepPointsReported = 10;
        // A library that writes all but one point: that one keeps what the program put there.
        fake::script().sweepValue = [skipped, this](int32_t i) {
            return i == skipped ? doc.m_pTrace[i] : -100.0 + i;
        };
        RunConfirmed(sweep);
        EXPECT_FALSE(doc.m_bTraceValid) << written << " " << skipped;
        EXPECT_EQ(doc.m_pTrace, nullptr);
        EXPECT_EQ(doc.m_strResult, Format("%s claimed 10 points but wrote %d",
                                          sweep.acquisitionCall, skipped >= 0 ? 9 : written));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, LibraryAnswer,
                         ::testing::Combine(::testing::Values(kSlow, kFast),
                                            ::testing::ValuesIn(kAnswers)),
                         [](const auto& p) {
                             return SweepName(std::get<0>(p.param)) + std::get<1>(p.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Commands, EitherSweep, ::testing::Values(kSlow, kFast),
                         [](const auto& p) { return SweepName(p.param); });

struct FftRow {
    const Sweep* sweep;
    int index;
    double fftSize;
    double derivedCount;  // slow only
};

void PrintTo(const FftRow& row, std::ostream* os) {
    *os << row.sweep->name << " index " << row.index;
}

const FftRow kFftRows[] = {
    {&kSlow, 0, 64, 16},   {&kSlow, 1, 128, 16}, {&kSlow, 2, 256, 16}, {&kSlow, 3, 512, 16},
    {&kSlow, 4, 1024, 16}, {&kSlow, 5, 2048, 8}, {&kSlow, 6, 4096, 4}, {&kFast, 0, 16, 0},
    {&kFast, 1, 32, 0},    {&kFast, 2, 64, 0},   {&kFast, 3, 128, 0},  {&kFast, 4, 256, 0},
};

// The items of the sweep's FFT-size list, as its dialog template holds them.
std::span<const ListItem> FftItems(const Sweep& sweep) {
    const DialogTemplate* dialog = FindDialogTemplate(sweep.dialog);
    if (dialog == nullptr) return {};
    for (const DialogControl& control : dialog->controls) {
        if (control.id == sweep.fftList) return control.items;
    }
    return {};
}

class FftSize : public SweepTest, public ::testing::WithParamInterface<FftRow> {};

// The item the user picks reads as the size the library is asked for.
TEST_P(FftSize, FollowsTheListIndexIntoBothCalls) {
    const FftRow& row = GetParam();
    const Sweep& sweep = *row.sweep;
    const std::span<const ListItem> items = FftItems(sweep);
    ASSERT_LT(static_cast<size_t>(row.index), items.size());
    EXPECT_EQ(items[static_cast<size_t>(row.index)].text,
              std::to_string(static_cast<int>(row.fftSize)));
    RunConfirmed(sweep, [&](ScriptedDialog& d) { d.Select(sweep.fftList, row.index); });
    EXPECT_EQ(Only(sweep.countCall).args,
              CountArgs(sweep, sweep.presetStartHz, sweep.presetStopHz, row.fftSize));
    EXPECT_EQ(Only(sweep.acquisitionCall).args,
              AcquisitionArgs(sweep, sweep.presetStartHz, sweep.presetStopHz, row.fftSize,
                              row.derivedCount));
}

INSTANTIATE_TEST_SUITE_P(Lists, FftSize, ::testing::ValuesIn(kFftRows), [](const auto& p) {
    return SweepName(*p.param.sweep) + std::to_string(p.param.index);
});

// The dialogs offer the instrument's FFT sizes, each once, from the smallest up.
TEST(FftSizeLists, OfferExactlyTheSizesTheInstrumentTakes) {
    for (const auto& [sweep, sizes] :
         {std::pair{&kSlow, kSlowSweepFftSizes}, std::pair{&kFast, kFastSweepFftSizes}}) {
        std::vector<std::string> offered;
        for (const ListItem& item : FftItems(*sweep)) offered.emplace_back(item.text);
        std::vector<std::string> taken;
        for (int32_t k = 0; k < sizes.count; ++k) taken.push_back(std::to_string(sizes.At(k)));
        EXPECT_EQ(offered, taken) << sweep->name;
    }
}

struct FrequencyRow {
    const char* name;
    const Sweep* sweep;
    const char* center;
    const char* span;
    double startHz, stopHz;
};

// Accepted entries go to the library exactly as they come out: below zero, reversed or empty.
const FrequencyRow kFrequencyRows[] = {
    {"SlowLowestCenterWidestSpan", &kSlow, "0.01", "1000", -490000.0, 510000.0},
    {"SlowHighestCenter", &kSlow, "4399", "0.1", 4398999950.0, 4399000050.0},
    {"FastNegativeSpan", &kFast, "350", "-10", 355000000.0, 345000000.0},
    {"FastZeroCenterAndSpan", &kFast, "0", "0", 0.0, 0.0},
    {"FastNegativeCenter", &kFast, "-100", "50", -125000000.0, -75000000.0},
    {"FastFarAboveTheRange", &kFast, "5000", "2", 4999000000.0, 5001000000.0},
};

class Frequencies : public SweepTest, public ::testing::WithParamInterface<FrequencyRow> {};

TEST_P(Frequencies, PassUncheckedToBothCalls) {
    const FrequencyRow& row = GetParam();
    const Sweep& sweep = *row.sweep;
    RunConfirmed(sweep, [&](ScriptedDialog& d) {
        d.Type(sweep.centerField, row.center);
        d.Type(sweep.spanField, row.span);
    });
    EXPECT_EQ(Only(sweep.countCall).args,
              CountArgs(sweep, row.startHz, row.stopHz, sweep.presetFftSize));
    EXPECT_EQ(Only(sweep.acquisitionCall).args,
              AcquisitionArgs(sweep, row.startHz, row.stopHz, sweep.presetFftSize));
}

INSTANTIATE_TEST_SUITE_P(Entries, Frequencies, ::testing::ValuesIn(kFrequencyRows),
                         [](const auto& p) { return std::string(p.param.name); });

struct EntryRow {
    const char* name;
    const Sweep* sweep;
    int field;
    const char* text;
    bool accepted;
};

const EntryRow kEntryRows[] = {
    {"SlowCenterHighest", &kSlow, IDC_SLOW_CENTER, "4399", true},
    {"SlowCenterLowest", &kSlow, IDC_SLOW_CENTER, "0.01", true},
    {"SlowCenterAbove", &kSlow, IDC_SLOW_CENTER, "4399.01", false},
    {"SlowCenterBelow", &kSlow, IDC_SLOW_CENTER, "0.009", false},
    {"SlowCenterZero", &kSlow, IDC_SLOW_CENTER, "0", false},
    {"SlowCenterNotANumber", &kSlow, IDC_SLOW_CENTER, "315 MHz", false},
    {"SlowCenterEmpty", &kSlow, IDC_SLOW_CENTER, "", false},
    {"SlowSpanLowest", &kSlow, IDC_SLOW_SPAN, "0.1", true},
    {"SlowSpanHighest", &kSlow, IDC_SLOW_SPAN, "1000", true},
    {"SlowSpanBelow", &kSlow, IDC_SLOW_SPAN, "0.09", false},
    {"SlowSpanAbove", &kSlow, IDC_SLOW_SPAN, "1000.1", false},
    {"SlowSpanNegative", &kSlow, IDC_SLOW_SPAN, "-100", false},
    {"SlowSpanNotANumber", &kSlow, IDC_SLOW_SPAN, "nan", false},
    {"FastCenterZero", &kFast, IDC_FAST_CENTER, "0", true},
    {"FastCenterNegative", &kFast, IDC_FAST_CENTER, "-350", true},
    {"FastCenterHuge", &kFast, IDC_FAST_CENTER, "1e9", true},
    {"FastSpanZero", &kFast, IDC_FAST_SPAN, "0", true},
    {"FastSpanNegative", &kFast, IDC_FAST_SPAN, "-10", true},
    {"FastCenterNotANumber", &kFast, IDC_FAST_CENTER, "abc", false},
    {"FastSpanInfinite", &kFast, IDC_FAST_SPAN, "inf", false},
};

class DialogEntry : public SweepTest, public ::testing::WithParamInterface<EntryRow> {};

TEST_P(DialogEntry, IsAcceptedOrRefusedWithTheDialogKeptOpen) {
    const EntryRow& row = GetParam();
    const Sweep& sweep = *row.sweep;
    ui.ExpectDialog(sweep.dialog, [&](ScriptedDialog& d) {
        d.Type(row.field, row.text);
        EXPECT_EQ(d.PressOK(), row.accepted);
        if (row.accepted) return;
        EXPECT_FALSE(d.Closed());
        ASSERT_EQ(d.Refusals().size(), 1u);
        EXPECT_EQ(d.Refusals()[0].id, row.field);
        EXPECT_EQ(d.FocusId(), row.field);
        d.PressCancel();
    });
    ASSERT_TRUE(Send(sweep.command));
    EXPECT_EQ(fake::callsNamed(sweep.acquisitionCall).size(), row.accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Entries, DialogEntry, ::testing::ValuesIn(kEntryRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SweepTest, ARefusalStopsTheSlowExchangeAtItsField) {
    ui.ExpectDialog(IDD_SLOWSWEEP, [](ScriptedDialog& d) {
        d.Type(IDC_SLOW_CENTER, "5000");
        d.Type(IDC_SLOW_SPAN, "5000");
        EXPECT_FALSE(d.PressOK());
        ASSERT_EQ(d.Refusals().size(), 1u);
        EXPECT_EQ(d.Refusals()[0].id, IDC_SLOW_CENTER);
        EXPECT_EQ(d.FocusId(), IDC_SLOW_CENTER);

        // Corrected, the center passes and the span is read and refused in its turn.
        d.Type(IDC_SLOW_CENTER, "315");
        EXPECT_FALSE(d.PressOK());
        ASSERT_EQ(d.Refusals().size(), 2u);
        EXPECT_EQ(d.Refusals()[1].id, IDC_SLOW_SPAN);
        EXPECT_EQ(d.FocusId(), IDC_SLOW_SPAN);

        d.Type(IDC_SLOW_SPAN, "200");
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_SLOWSWEEP));
    EXPECT_EQ(Only(kSlow.countCall).args, CountArgs(kSlow, 314900000.0, 315100000.0, 1024));
}

}  // namespace
