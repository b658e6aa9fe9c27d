// The document's states, its availability rules and its lifecycle.

#include "Archive.h"
#include "CommandAvailability.h"
#include "DocumentFixture.h"

namespace {

// Each row of AvailabilityTable becomes a test with a document of its own, so flags written into
// one row's document cannot reach the next row.
class StateTable : public DocumentFixture, public ::testing::WithParamInterface<AvailabilityRow> {};

TEST_P(StateTable, EnablesExactlyTheCommandsOfItsState) {
    const AvailabilityRow& row = GetParam();
    // The flags are written straight into the document rather than reached by commands, so a row
    // can hold any combination of the three without the library being called first.
    doc.m_bInitialized = row.initialized;
    doc.m_bConfigured = row.configured;
    doc.m_bTGPresent = row.tgPresent;
    for (unsigned id : kMenuCommands) {
        // A menu command missing from row.enabled is expected to be disabled, so each row pins
        // both the commands that are on and those that are off.
        const bool expected =
            std::find(row.enabled.begin(), row.enabled.end(), id) != row.enabled.end();
        EXPECT_EQ(Enabled(id), expected) << "command " << id;
    }
}

TEST_P(StateTable, DisabledCommandsNeverRun) {
    const AvailabilityRow& row = GetParam();
    doc.m_bInitialized = row.initialized;
    doc.m_bConfigured = row.configured;
    doc.m_bTGPresent = row.tgPresent;
    for (unsigned id : kMenuCommands) {
        if (Enabled(id)) continue;
        // The reset inside the loop makes a stray library call count against the command that
        // caused it and not against a later one.
        fake::Reset();
        EXPECT_FALSE(Send(id)) << "command " << id;
        EXPECT_TRUE(fake::calls().empty()) << "command " << id;
    }
    // Checked once for the whole loop: no disabled command may open a dialog.
    EXPECT_TRUE(ui.dialogsRun.empty());
}

INSTANTIATE_TEST_SUITE_P(States, StateTable, ::testing::ValuesIn(AvailabilityTable()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DocumentFixture, StartsFreshWithItsTextsAndNoTrace) {
    EXPECT_EQ(doc.m_strStatus, "Please select 'Initialize' from the command menu");
    EXPECT_EQ(doc.m_strResult, "(No function selected)");
    EXPECT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace, nullptr);
    EXPECT_EQ(doc.m_nTraceKind, TRACE_SPECTRUM);
    EXPECT_FALSE(doc.m_bInitialized || doc.m_bConfigured || doc.m_bTGPresent);
}

TEST_F(DocumentFixture, WalksThroughTheStatesByCommands) {
    InitializeAndConfigure();
    EXPECT_TRUE(Enabled(ID_COMMAND_SLOWSWEEP));
    ASSERT_TRUE(Send(ID_COMMAND_CLOSE));
    EXPECT_TRUE(Enabled(ID_COMMAND_INITIALIZE));
    EXPECT_FALSE(Enabled(ID_COMMAND_CONFIGURE));
    EXPECT_FALSE(Enabled(ID_COMMAND_CLOSE));
    EXPECT_TRUE(Enabled(ID_COMMAND_SLOWSWEEP));
    ASSERT_TRUE(Send(ID_COMMAND_INITIALIZE));
    // No Configure was sent after the second Initialize, so the configuration has to survive
    // Close.
    EXPECT_TRUE(doc.m_bInitialized && doc.m_bConfigured);
}

TEST_F(DocumentFixture, NewDocumentKeepsEveryMeasurementField) {
    InitializeAndConfigure();
    // The buffer is filled between BeginTrace and CompleteTrace, the order a measurement has to
    // follow.
    doc.BeginTrace(3)[1] = 7.0;
    doc.CompleteTrace(3);
    doc.m_strResult = "kept";
    double* const trace = doc.m_pTrace.get();
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.m_bInitialized && doc.m_bConfigured && doc.m_bTGPresent);
    EXPECT_EQ(doc.m_strResult, "kept");
    EXPECT_TRUE(doc.m_bTraceValid);
    // The address is compared, so a reallocated copy with equal values would fail too.
    EXPECT_EQ(doc.m_pTrace.get(), trace);
    EXPECT_EQ(doc.m_nTracePoints, 3);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentFixture, OpeningAMissingFileSaysWhyAndChangesNothing) {
    std::string error;
    EXPECT_FALSE(doc.OnOpenDocument("/nonexistent/sweepdemo/file", error));
    // The message has to name the path that could not be opened, not just report a failure.
    EXPECT_NE(error.find("/nonexistent/sweepdemo/file"), std::string::npos) << error;
    EXPECT_EQ(doc.GetPathName(), "");
}

TEST_F(DocumentFixture, SavingToAnUnwritablePlaceSaysWhy) {
    std::string error;
    EXPECT_FALSE(doc.OnSaveDocument("/nonexistent/sweepdemo/file", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
