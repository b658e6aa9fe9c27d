// Show Raw I / Q, Show I/Q FM Demod and Show I/Q AM Demod through the document.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "IQDemodulation.h"
#include "NamedRow.h"
#include "TraceKindTable.h"

namespace {

using rows::PrintTo;

// I[n] = n and Q[n] = -n: each kind's fill tells itself apart on it.
void Ramp(int32_t* i, int32_t* q, int32_t count) {
    // The opposite signs would expose swapped buffers in a raw trace. The phase is the same at
    // every sample after the first, so FM reads zero, while the magnitude grows with n, so AM does
    // not stay at 100 percent.
    for (int32_t n = 0; n < count; ++n) {
        i[n] = n;
        q[n] = -n;
    }
}

// A quarter turn clockwise per sample, so that FM reads a steady deviation.
void QuarterTurns(int32_t* i, int32_t* q, int32_t count) {
    // Read in pairs, the entries step from phase 0 to minus a quarter turn and onward. FM takes
    // the earlier phase minus the later one, so each step counts as positive.
    constexpr int32_t kI[] = {1000, 0, -1000, 0};
    constexpr int32_t kQ[] = {0, -1000, 0, 1000};
    for (int32_t n = 0; n < count; ++n) {
        i[n] = kI[n % 4];
        q[n] = kQ[n % 4];
    }
}

class IQCommands : public DocumentFixture {
protected:
    // The ramp is installed last because InitializeAndConfigure resets the fake on its way out.
    void SetUp() override {
        InitializeAndConfigure();
        fake::script().fillIQ = Ramp;
    }

    // Runs a measurement command with its dialog (if any) confirmed as it opens.
    void RunMeasurement(unsigned command) {
        // The dialog's answer has to be scripted before the command is sent, since the dialog
        // opens and closes inside Send. The three I/Q commands share IDD_ZSFREQ and fall to the
        // default case; the generator sweep asks nothing.
        switch (command) {
            case ID_COMMAND_SLOWSWEEP:
                ui.AcceptDialog(IDD_SLOWSWEEP);
                break;
            case ID_COMMAND_FASTSWEEP:
                ui.AcceptDialog(IDD_FASTSWEEP);
                break;
            case ID_COMMAND_TGSWEEP:
                break;
            default:
                ui.AcceptDialog(IDD_ZSFREQ);
                break;
        }
        // An ASSERT inside a helper ends only the helper, so after a failure here the calling test
        // still runs on.
        ASSERT_TRUE(Send(command)) << command;
    }

    // What the kind's fill makes of the ramp packet.
    static std::vector<double> ExpectedFromRamp(int32_t kind, int32_t decimation) {
        std::vector<int32_t> i(kIQPacketSamples), q(kIQPacketSamples);
        Ramp(i.data(), q.data(), kIQPacketSamples);
        const IQSamples is(i.data(), kIQPacketSamples), qs(q.data(), kIQPacketSamples);
        std::vector<double> trace(kIQTracePoints);
        const IQTrace t(trace.data(), kIQTracePoints);
        if (kind == TRACE_RAW_IQ) RawCopy(is, qs, t);
        if (kind == TRACE_FM) FmDemodulate(is, qs, decimation, t);
        if (kind == TRACE_AM) AmDemodulate(is, qs, t);
        return trace;
    }

    // A copy, so that it can still be compared after a later command has replaced the document's
    // buffer.
    std::vector<double> Trace() const {
        return std::vector<double>(doc.m_pTrace.get(), doc.m_pTrace.get() + doc.m_nTracePoints);
    }
};

// The commands in before run in order on a fresh document; command is the one under test, and kind
// is what it must leave behind.
struct KindRow {
    const char* name;
    std::vector<unsigned> before;
    unsigned command;
    int32_t kind;
};

// Show Raw I/Q keeps whichever I/Q kind came last and starts as raw only from a spectrum. After FM
// a raw command therefore still demodulates FM, even the second time in a row, until a sweep sets
// the kind back to spectrum. The FM and AM commands set their own kind whatever came before.
const KindRow kKindRows[] = {
    {"RawAtStart", {}, ID_COMMAND_SHOWRAWIQ, TRACE_RAW_IQ},
    {"FmAtStart", {}, ID_COMMAND_IQFMDEMOD, TRACE_FM},
    {"AmAtStart", {}, ID_COMMAND_IQAMDEMOD, TRACE_AM},
    {"RawAfterRaw", {ID_COMMAND_SHOWRAWIQ}, ID_COMMAND_SHOWRAWIQ, TRACE_RAW_IQ},
    {"RawAfterFm", {ID_COMMAND_IQFMDEMOD}, ID_COMMAND_SHOWRAWIQ, TRACE_FM},
    {"RawAfterAm", {ID_COMMAND_IQAMDEMOD}, ID_COMMAND_SHOWRAWIQ, TRACE_AM},
    {"RawTwiceAfterFm",
     {ID_COMMAND_IQFMDEMOD, ID_COMMAND_SHOWRAWIQ},
     ID_COMMAND_SHOWRAWIQ,
     TRACE_FM},
    {"RawAfterSlowSweep",
     {ID_COMMAND_IQFMDEMOD, ID_COMMAND_SLOWSWEEP},
     ID_COMMAND_SHOWRAWIQ,
     TRACE_RAW_IQ},
    {"RawAfterFastSweep",
     {ID_COMMAND_IQAMDEMOD, ID_COMMAND_FASTSWEEP},
     ID_COMMAND_SHOWRAWIQ,
     TRACE_RAW_IQ},
    {"RawAfterGeneratorSweep",
     {ID_COMMAND_IQAMDEMOD, ID_COMMAND_TGSWEEP},
     ID_COMMAND_SHOWRAWIQ,
     TRACE_RAW_IQ},
    {"FmAfterRaw", {ID_COMMAND_SHOWRAWIQ}, ID_COMMAND_IQFMDEMOD, TRACE_FM},
    {"FmAfterAm", {ID_COMMAND_IQAMDEMOD}, ID_COMMAND_IQFMDEMOD, TRACE_FM},
    {"AmAfterFm", {ID_COMMAND_IQFMDEMOD}, ID_COMMAND_IQAMDEMOD, TRACE_AM},
};

class KindMemory : public IQCommands, public ::testing::WithParamInterface<KindRow> {};

TEST_P(KindMemory, ChoosesTheFillAndLeavesTheLinesAlone) {
    const KindRow& row = GetParam();
    // Lets the generator sweep in RawAfterGeneratorSweep run whatever Initialize found.
    doc.m_bTGPresent = true;
    for (unsigned command : row.before) RunMeasurement(command);
    // Written after the preparing commands, since a sweep puts its own text in the result line and
    // the test needs a text only the last command could disturb.
    doc.m_strResult = "earlier result";
    view.redraws = 0;

    RunMeasurement(row.command);
    EXPECT_EQ(doc.m_nTraceKind, row.kind);
    EXPECT_TRUE(doc.m_bTraceValid);
    // The capacity has to match as well: after a sweep of another length the buffer must end up at
    // exactly the 512 points of an I/Q trace.
    EXPECT_EQ(doc.TraceCapacity(), 512);
    EXPECT_EQ(doc.m_nTracePoints, 512);
    EXPECT_EQ(Trace(), ExpectedFromRamp(row.kind, doc.m_nDecimation));
    EXPECT_EQ(doc.m_strResult, "earlier result");
    // The text left by the set-up commands, which must still stand after the whole sequence.
    EXPECT_EQ(doc.m_strStatus, "Initializing");
    EXPECT_EQ(view.redraws, 1);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KindMemory, ::testing::ValuesIn(kKindRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(IQCommands, CallsTheLibraryOnceWithBothBuffersAndTheCenterInHz) {
    ui.ExpectDialog(IDD_ZSFREQ, [](ScriptedDialog& d) {
        // The dialog opens with 0 as its center, which is what a user who just presses OK will
        // measure at.
        EXPECT_EQ(d.Text(IDC_ZS_CENTER), "0");
        d.Type(IDC_ZS_CENTER, "433.92");
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_SHOWRAWIQ));
    ASSERT_EQ(fake::calls().size(), 1u);
    const fake::Call& call = fake::calls()[0];
    EXPECT_EQ(call.name, "XEMBA_GetIQDataPacket");
    // The expected frequency is written as the product, so that it rounds just as a conversion
    // from MHz by that factor does; the comparison is exact.
    EXPECT_EQ(call.args, (std::vector<double>{433.92 * 1000000.0, 4096, 0}));
    ASSERT_EQ(call.ptrs.size(), 3u);
    EXPECT_NE(call.ptrs[0], call.ptrs[1]);
    // The wait cursor was shown at least once and every showing was ended, so none is left up
    // after the command.
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_GT(ui.waitCursorShown, 0);
}

TEST_F(IQCommands, RawShowsTheLastIThenTheLastQSamples) {
    RunMeasurement(ID_COMMAND_SHOWRAWIQ);
    ASSERT_EQ(doc.m_nTracePoints, 512);
    // The first half starts at sample 4096 - 256 = 3840 of I, the second half at the same sample
    // of Q, which the ramp makes negative.
    EXPECT_EQ(doc.m_pTrace[0], 3840.0);
    EXPECT_EQ(doc.m_pTrace[255], 4095.0);
    EXPECT_EQ(doc.m_pTrace[256], -3840.0);
    EXPECT_EQ(doc.m_pTrace[511], -4095.0);
}

TEST_F(IQCommands, FmDividesByTheDecimationConfigured) {
    // Replaces the ramp from SetUp, whose constant phase would read zero at any decimation.
    fake::script().fillIQ = QuarterTurns;
    ui.ExpectDialog(IDD_CONFIG, [](ScriptedDialog& d) {
        // The entry at index 2 is decimation 4: a quarter turn per sample reads 121527.78 Hz
        // undivided, and 121527.78 / 4 = 30381.94.
        d.Select(IDC_CONFIG_DECIMATION, 2);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_CONFIGURE));
    RunMeasurement(ID_COMMAND_IQFMDEMOD);
    for (int32_t k = 0; k < 512; ++k) EXPECT_NEAR(doc.m_pTrace[k], 30381.94, 0.005) << k;
}

struct SilentRow {
    const char* name;
    unsigned command;
};

class SilentLibrary : public IQCommands, public ::testing::WithParamInterface<SilentRow> {};

// For this to hold, the document must hand over zeroed buffers, and AM must not divide by the zero
// sum of an all-zero window, which would give NaN instead of 0.
TEST_P(SilentLibrary, AnUnfilledPacketReadsZeroAtEveryPoint) {
    fake::script().fillIQ = nullptr;  // the buffers come back as they were handed over
    RunMeasurement(GetParam().command);
    ASSERT_EQ(doc.m_nTracePoints, 512);
    for (int32_t k = 0; k < 512; ++k) EXPECT_EQ(doc.m_pTrace[k], 0.0) << k;
}

INSTANTIATE_TEST_SUITE_P(Kinds, SilentLibrary,
                         ::testing::Values(SilentRow{"Raw", ID_COMMAND_SHOWRAWIQ},
                                           SilentRow{"Fm", ID_COMMAND_IQFMDEMOD},
                                           SilentRow{"Am", ID_COMMAND_IQAMDEMOD}),
                         [](const auto& p) { return std::string(p.param.name); });

struct CenterRow {
    const char* name;
    const char* typed;
    bool accepted;
};

// The entry is in MHz, and both ends of the range 0 to 4400 are accepted. Text after the number
// refuses the whole entry, and so does "inf", although common number parsers would read it.
const CenterRow kCenterRows[] = {
    {"Zero", "0", true},       {"Highest", "4400", true},
    {"Typical", "315", true},  {"JustAbove", "4400.5", false},
    {"Negative", "-1", false}, {"NotANumber", "315MHz", false},
    {"Empty", "", false},      {"Infinite", "inf", false},
};

class CenterEntry : public IQCommands, public ::testing::WithParamInterface<CenterRow> {};

TEST_P(CenterEntry, IsAcceptedOrRefusedWithTheDialogKeptOpen) {
    const CenterRow& row = GetParam();
    // On refusal the dialog must stay open with the focus back on the field, and it takes the
    // Cancel at the end to let the command finish.
    ui.ExpectDialog(IDD_ZSFREQ, [&](ScriptedDialog& d) {
        d.Type(IDC_ZS_CENTER, row.typed);
        EXPECT_EQ(d.PressOK(), row.accepted);
        // An accepted entry has closed the dialog, so the checks below apply to refusals only.
        if (row.accepted) return;
        EXPECT_FALSE(d.Closed());
        ASSERT_EQ(d.Refusals().size(), 1u);
        EXPECT_EQ(d.Refusals()[0].id, IDC_ZS_CENTER);
        EXPECT_EQ(d.FocusId(), IDC_ZS_CENTER);
        d.PressCancel();
    });
    // The command counts as run even when its dialog ends in Cancel; what tells the two apart is
    // that no library call and no box follow.
    ASSERT_TRUE(Send(ID_COMMAND_SHOWRAWIQ));
    EXPECT_EQ(fake::callsNamed("XEMBA_GetIQDataPacket").size(), row.accepted ? 1u : 0u);
    EXPECT_EQ(ui.messageBoxes.size(), row.accepted ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Entries, CenterEntry, ::testing::ValuesIn(kCenterRows),
                         [](const auto& p) { return std::string(p.param.name); });

struct ActualCenterRow {
    const char* name;
    const char* typed;
    // The center the fake writes back into the caller's variable; with no value, the requested
    // center stays there.
    std::optional<double> actualHz;
    const char* shown;
};

// The box shows Hz with six decimals, whatever was typed in MHz: 315 becomes 315000000.000000. A
// NaN from the library is shown as it is, not replaced by the requested center.
const ActualCenterRow kActualCenterRows[] = {
    {"Kept", "315", std::nullopt, "Actual Center Frequency: 315000000.000000 Hz"},
    {"Retuned", "315", 314999876.5, "Actual Center Frequency: 314999876.500000 Hz"},
    {"Zero", "0", std::nullopt, "Actual Center Frequency: 0.000000 Hz"},
    {"NotANumber", "100", NAN, "Actual Center Frequency: nan Hz"},
};

class ActualCenter : public IQCommands, public ::testing::WithParamInterface<ActualCenterRow> {};

TEST_P(ActualCenter, IsShownAsTheLibraryLeftIt) {
    const ActualCenterRow& row = GetParam();
    fake::script().actualCenterHz = row.actualHz;
    ui.ExpectDialog(IDD_ZSFREQ, [&](ScriptedDialog& d) {
        d.Type(IDC_ZS_CENTER, row.typed);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(Send(ID_COMMAND_SHOWRAWIQ));
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].text, row.shown);
    EXPECT_EQ(ui.messageBoxes[0].caption, "I/Q Center Freq");
    EXPECT_EQ(ui.messageBoxes[0].type, MB_OK);
}

INSTANTIATE_TEST_SUITE_P(Centers, ActualCenter, ::testing::ValuesIn(kActualCenterRows),
                         [](const auto& p) { return std::string(p.param.name); });

// Notes what the document held while the message box was up.
class ObservingUserInterface : public ScriptedUserInterface {
public:
    // Keeps references only, so the document and the view have to outlive it. In the test below
    // they are fixture members and it is a local, which ensures that.
    explicit ObservingUserInterface(const CSweepDemoDoc& doc, const CountingView& view)
        : m_doc(doc), m_view(view) {}
    int MessageBox(const std::string& text, const std::string& caption, unsigned type) override {
        // The state is noted first, and the box then goes to the base class, so it is still
        // recorded and answered like any other.
        traceValid = m_doc.m_bTraceValid;
        trace = m_doc.m_pTrace.get();
        points = m_doc.m_nTracePoints;
        redraws = m_view.redraws;
        return ScriptedUserInterface::MessageBox(text, caption, type);
    }
    bool traceValid = false;
    const double* trace = nullptr;
    int32_t points = 0;
    // Starts at -1 so that a box that never appeared cannot pass for one that appeared before any
    // redraw.
    int redraws = -1;

private:
    const CSweepDemoDoc& m_doc;
    const CountingView& m_view;
};

TEST_F(IQCommands, TheBoxShowsWhileThePreviousTraceIsStillWhole) {
    RunMeasurement(ID_COMMAND_SLOWSWEEP);
    const double* previous = doc.m_pTrace.get();
    const int32_t previousPoints = doc.m_nTracePoints;
    fake::Reset();
    // The reset clears the sweep's events so that the list below starts with the dialog; the ramp
    // is then installed again for the coming capture.
    fake::script().fillIQ = Ramp;
    view.redraws = 0;

    ObservingUserInterface observing(doc, view);
    // The dialog is scripted on the observing interface and not on ui, since that is the one this
    // command has to reach.
    observing.AcceptDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(ID_COMMAND_SHOWRAWIQ));
    // The order matters: the box comes after the library call but before the new trace is begun,
    // so whatever is redrawn behind the open box still shows a complete trace.
    EXPECT_EQ(fake::events(), (std::vector<std::string>{"Dialog 316", "XEMBA_GetIQDataPacket",
                                                        "MessageBox I/Q Center Freq"}));
    EXPECT_TRUE(observing.traceValid);
    EXPECT_EQ(observing.trace, previous);
    EXPECT_EQ(observing.points, previousPoints);
    EXPECT_EQ(observing.redraws, 0);
    // The single redraw comes after the box has closed, once the new trace is in place.
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(doc.m_nTracePoints, 512);
}

struct CancelRow {
    const char* name;
    unsigned command;
};

const CancelRow kCancelRows[] = {
    {"Raw", ID_COMMAND_SHOWRAWIQ},
    {"Fm", ID_COMMAND_IQFMDEMOD},
    {"Am", ID_COMMAND_IQAMDEMOD},
};

class CancelledAfterASweep : public IQCommands, public ::testing::WithParamInterface<CancelRow> {
protected:
    void TearDown() override {
        // The path is empty when the test stopped before FilePath was called, and then there is
        // nothing to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::string FilePath(const char* name) {
        // The process id and the row's name keep tests that run at the same time out of each
        // other's directories.
        dir_ = std::filesystem::path(::testing::TempDir()) /
               ("iq-cancel-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::create_directories(dir_);
        return (dir_ / name).string();
    }
    std::filesystem::path dir_;
};

// The spectrum stays the document's trace, and so does its kind: the view labels it in dBm and
// its file says level_dbm, and opens again.
TEST_P(CancelledAfterASweep, KeepsTheSpectrumWithItsKindAndItsFileOpensAgain) {
    RunMeasurement(ID_COMMAND_SLOWSWEEP);
    const double* spectrum = doc.m_pTrace.get();
    // Both the address and a copy of the values are kept: the address shows that the buffer was
    // not replaced, the copy that it was not overwritten.
    const std::vector<double> levels = Trace();
    const std::string result = doc.m_strResult;
    // Cleared after the sweep, so that the empty call list below speaks for the cancelled command
    // alone.
    fake::Reset();
    view.redraws = 0;

    ui.CancelDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(GetParam().command));
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
    EXPECT_STREQ(TraceKindOf(doc.m_nTraceKind).labelFormat, "Trace Min: %.2f dBm, Max %.2f dBm");
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace.get(), spectrum);
    EXPECT_EQ(Trace(), levels);
    EXPECT_EQ(doc.m_strResult, result);
    EXPECT_TRUE(fake::calls().empty());
    EXPECT_TRUE(ui.messageBoxes.empty());
    EXPECT_EQ(view.redraws, 0);

    const std::string path = FilePath("cancelled.csv");
    std::string error;
    ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
    std::ifstream in(path);
    const std::string written{std::istreambuf_iterator<char>(in), {}};
    // The newline in front ties the column header to the start of a line and means that other
    // lines come before it.
    EXPECT_NE(written.find("\nfrequency_hz,level_dbm\n"), std::string::npos) << written;

    // A second document, so that nothing the first still holds in memory can stand in for what was
    // read from the file.
    CSweepDemoDoc reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path, error)) << error << "\n" << written;
    EXPECT_EQ(reopened.m_nTraceKind, TRACE_SPECTRUM);
    ASSERT_TRUE(reopened.m_bTraceValid);
    ASSERT_EQ(reopened.m_nTracePoints, static_cast<int32_t>(levels.size()));
    for (size_t k = 0; k < levels.size(); ++k) {
        // The levels have passed through decimal text, so they are compared within a tolerance.
        EXPECT_NEAR(reopened.m_pTrace[k], levels[k], 1e-9) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelledAfterASweep, ::testing::ValuesIn(kCancelRows),
                         [](const auto& p) { return std::string(p.param.name); });

// Whatever the trace was, a cancelled I/Q command leaves its kind, and the next capture goes on
// from that kind as if the cancelled one had never been chosen.
TEST_F(IQCommands, ACancelledCommandLeavesEveryKindAsItWas) {
    for (int32_t kind : {TRACE_SPECTRUM, TRACE_RAW_IQ, TRACE_FM, TRACE_AM}) {
        for (const CancelRow& row : kCancelRows) {
            // Set again for every command, so that one that wrongly changed the kind does not
            // spoil the checks after it.
            doc.m_nTraceKind = kind;
            ui.CancelDialog(IDD_ZSFREQ);
            ASSERT_TRUE(Send(row.command));
            EXPECT_EQ(doc.m_nTraceKind, kind) << row.name << " from kind " << kind;
        }
    }
    // One check covers all twelve cancellations, four kinds by three commands.
    EXPECT_TRUE(fake::calls().empty());
}

TEST_F(IQCommands, RawAfterACancelledDemodulationOfASweepShowsRawSamples) {
    RunMeasurement(ID_COMMAND_SLOWSWEEP);
    // If either cancelled command had stored its kind, the raw capture below would carry on from
    // it and show demodulated values, as in RawAfterFm and RawAfterAm.
    for (unsigned cancelled : {ID_COMMAND_IQFMDEMOD, ID_COMMAND_IQAMDEMOD}) {
        ui.CancelDialog(IDD_ZSFREQ);
        ASSERT_TRUE(Send(cancelled));
    }
    RunMeasurement(ID_COMMAND_SHOWRAWIQ);
    EXPECT_EQ(doc.m_nTraceKind, TRACE_RAW_IQ);
    EXPECT_EQ(Trace(), ExpectedFromRamp(TRACE_RAW_IQ, doc.m_nDecimation));
}

}  // namespace
