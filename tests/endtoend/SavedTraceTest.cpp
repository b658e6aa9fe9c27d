// Each kind of measurement on the simulated analyzer, saved and opened in a fresh document: the
// trace comes back bit for bit with its kind and axis, the view draws it as it drew the original,
// and saving it again writes the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CommandRouter.h"
#include "NamedRow.h"
#include "RecordingDC.h"
#include "ScriptedUserInterface.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "resource.h"

namespace {

using rows::PrintTo;

// One measurement and how to reach it. The name also becomes the test's suffix and part of its
// directory, so it must be unique and hold only letters, digits and underscores.
struct KindRow {
    const char* name;
    unsigned command;
    int dialog;  // the command's setup dialog, confirmed on its presets; 0 for none
    // Chosen in the configuration dialog before the measurement runs, so the I/Q kinds are saved
    // under different decimation settings.
    int decimationIndex;
    // The line breaks on both sides make the search match a whole line: without the last one,
    // "level_db" would also be found in "level_dbm".
    const char* header;
};

const KindRow kKinds[] = {
    {"slow", ID_COMMAND_SLOWSWEEP, IDD_SLOWSWEEP, 0, "\nfrequency_hz,level_dbm\n"},
    {"fast", ID_COMMAND_FASTSWEEP, IDD_FASTSWEEP, 0, "\nfrequency_hz,level_dbm\n"},
    {"tracking_generator", ID_COMMAND_TGSWEEP, 0, 0, "\nfrequency_hz,level_db\n"},
    {"raw_iq", ID_COMMAND_SHOWRAWIQ, IDD_ZSFREQ, 1, "\ntime_s,i,q\n"},
    {"fm", ID_COMMAND_IQFMDEMOD, IDD_ZSFREQ, 2, "\ntime_s,deviation_hz\n"},
    {"am", ID_COMMAND_IQAMDEMOD, IDD_ZSFREQ, 4, "\ntime_s,amplitude_pct\n"},
};

// Binary mode keeps line endings as stored, which the byte comparison needs. A file that can't be
// opened reads as an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the view draws, but for the status line, which tells the analyzer's state.
std::vector<std::string> Drawing(CSweepDemoView& view) {
    RecordingDC dc;
    view.OnDraw(&dc);
    std::vector<std::string> calls;
    for (const DCCall& call : dc.Calls()) {
        // Text at y 10 is the status line. It is left out because the measuring document is
        // initialized and the fresh one is not.
        if (call.op == DCCall::Op::TextOut && call.y == 10) continue;
        calls.push_back(call.ToString());
    }
    return calls;
}

class SavedTrace : public ::testing::TestWithParam<KindRow> {
protected:
    SavedTrace() {
        doc.AddView(&view);
        router.SetTargets({&doc});
        // The process id and row name keep parallel runs apart, and clearing the directory first
        // removes leftovers of a run that had the same id.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("sweepdemo-saved-" + std::to_string(getpid()) + "-" + GetParam().name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~SavedTrace() override {
        // Members are destroyed in reverse order, so the view goes before the document and has to
        // be detached while both still exist.
        doc.RemoveView(&view);
        std::filesystem::remove_all(dir);
    }

    ScriptedUserInterface ui;
    CSweepDemoDoc doc;
    CSweepDemoView view;
    CommandRouter router;
    std::filesystem::path dir;
};

TEST_P(SavedTrace, OpensInAFreshDocumentAsItWasMeasured) {
    const KindRow& row = GetParam();
    ASSERT_TRUE(router.Execute(ID_COMMAND_INITIALIZE));
    ui.ExpectDialog(IDD_CONFIG, [&](ScriptedDialog& d) {
        d.Select(IDC_CONFIG_DECIMATION, row.decimationIndex);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(router.Execute(ID_COMMAND_CONFIGURE));
    if (row.dialog != 0) ui.AcceptDialog(row.dialog);
    ASSERT_TRUE(router.Execute(row.command));
    ASSERT_TRUE(doc.m_bTraceValid);
    ASSERT_GT(doc.m_nTracePoints, 1);

    const std::string path = (dir / "trace.csv").string();
    std::string error;
    ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error;
    const std::string saved = ReadWhole(path);
    EXPECT_NE(saved.find(row.header), std::string::npos) << saved.substr(0, 400);

    CSweepDemoDoc fresh;
    CSweepDemoView freshView;
    fresh.AddView(&freshView);
    ASSERT_TRUE(fresh.OnOpenDocument(path, error)) << error;
    // The analyzer of the fresh document was never touched.
    EXPECT_FALSE(fresh.m_bInitialized || fresh.m_bConfigured || fresh.m_bTGPresent);
    ASSERT_TRUE(fresh.m_bTraceValid);
    ASSERT_EQ(fresh.m_nTracePoints, doc.m_nTracePoints);
    EXPECT_EQ(fresh.m_nTraceKind, doc.m_nTraceKind);
    // Comparing bytes is stricter than ==, since 0.0 and -0.0 would differ. The point counts were
    // asserted equal above, so neither buffer is read past its end.
    EXPECT_EQ(std::memcmp(fresh.m_pTrace.get(), doc.m_pTrace.get(),
                          sizeof(double) * static_cast<size_t>(doc.m_nTracePoints)),
              0);
    // The assertion ends the test at the first differing point, rather than reporting each of
    // possibly thousands.
    for (int32_t k = 0; k < doc.m_nTracePoints; ++k) {
        ASSERT_EQ(fresh.m_traceAxis.At(k), doc.m_traceAxis.At(k)) << "point " << k;
    }
    EXPECT_EQ(Drawing(freshView), Drawing(view));

    const std::string again = (dir / "again.csv").string();
    ASSERT_TRUE(fresh.OnSaveDocument(again, error)) << error;
    // The second file is written from the loaded document, so anything lost or rounded on opening
    // would show here as a changed byte.
    EXPECT_EQ(ReadWhole(again), saved);
    fresh.RemoveView(&freshView);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavedTrace, ::testing::ValuesIn(kKinds),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
