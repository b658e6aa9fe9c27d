// Replacing the document's trace: one buffer at a time, exactly the size asked, never read or
// counted beyond what it holds.
#include "AllocationFailure.h"
#include "DocumentFixture.h"
#include "LibraryBuffer.h"

namespace {

using TraceProtocol = DocumentFixture;

// Storing 0.0 raises the written count from 0 to 1, so the unwritten mark must differ from a
// measured zero.
TEST_F(TraceProtocol, AllocatesExactlyTheCountAskedMarkedUnwritten) {
    // The returned pointer is the buffer m_pTrace already owns, so a caller fills it in place and
    // must not free it. The trace stays invalid until CompleteTrace.
    double* trace = doc.BeginTrace(5);
    EXPECT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace.get(), trace);
    EXPECT_EQ(doc.m_nTracePoints, 5);
    EXPECT_EQ(doc.TraceCapacity(), 5);
    EXPECT_EQ(CountWritten(trace, 5), 0u);
    trace[2] = 0.0;
    EXPECT_EQ(CountWritten(trace, 5), 1u);
    doc.CompleteTrace(5);
    EXPECT_TRUE(doc.m_bTraceValid);
}

TEST_F(TraceProtocol, EachReplacementReleasesThePreviousBuffer) {
    // A leak or a double release shows up under the sanitizer build.
    for (int32_t n : {4, 1000, 0, 7}) {
        // The sizes grow, shrink to nothing and grow again, so an empty buffer is also both a
        // replacement and replaced.
        doc.BeginTrace(n);
        doc.CompleteTrace(n);
        EXPECT_EQ(doc.m_nTracePoints, n);
    }
    // This trace is begun but not completed, so the valid flag left by the 7-point trace has to be
    // cleared by BeginTrace itself.
    doc.BeginTrace(2);
    EXPECT_FALSE(doc.m_bTraceValid);
}

struct CountRow {
    int32_t filled;
    int32_t stored;
};

// GoogleTest finds this by argument-dependent lookup, so a failing row prints as "11 filled"
// instead of raw bytes.
void PrintTo(const CountRow& row, std::ostream* os) {
    *os << row.filled << " filled";
}

class CompletedCount : public DocumentFixture, public ::testing::WithParamInterface<CountRow> {};

TEST_P(CompletedCount, NeverExceedsTheBufferNorGoesNegative) {
    // With ten points allocated, a claim of 11 is stored as 10 and a claim of -1 as 0. The trace
    // becomes valid either way, even with no points.
    doc.BeginTrace(10);
    doc.CompleteTrace(GetParam().filled);
    EXPECT_EQ(doc.m_nTracePoints, GetParam().stored);
    EXPECT_TRUE(doc.m_bTraceValid);
}

INSTANTIATE_TEST_SUITE_P(Counts, CompletedCount,
                         ::testing::Values(CountRow{10, 10}, CountRow{9, 9}, CountRow{0, 0},
                                           CountRow{11, 10}, CountRow{INT32_MAX, 10},
                                           CountRow{-1, 0}, CountRow{INT32_MIN, 0}));

class RefusedCount : public DocumentFixture, public ::testing::WithParamInterface<int32_t> {};

TEST_P(RefusedCount, LeavesNoTraceAndTheNextReplacementWorks) {
    // A completed trace comes first so that the refused request has something to lose: the old
    // buffer is dropped, not kept.
    doc.BeginTrace(3);
    doc.CompleteTrace(3);
    EXPECT_THROW(doc.BeginTrace(GetParam()), AllocationFailure);
    EXPECT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace, nullptr);
    EXPECT_EQ(doc.TraceCapacity(), 0);
    doc.BeginTrace(2);
    doc.CompleteTrace(2);
    EXPECT_TRUE(doc.m_bTraceValid);
    EXPECT_NE(doc.m_pTrace, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Counts, RefusedCount,
                         ::testing::Values(-1, INT32_MIN, CSweepDemoDoc::kMaxTracePoints + 1,
                                           INT32_MAX));

// A command whose allocation fails ends there; the dispatcher reports it and the program goes on.
class FailingTarget : public CCmdTarget {
public:
    // Both statics outlive the call, so the returned pointer stays good after it.
    const MessageMap* GetMessageMap() const override {
        static const MessageMapEntry entries[] = {OnCommand(1, &FailingTarget::Allocate)};
        static const MessageMap map{CCmdTarget::GetMessageMap(), entries};
        return &map;
    }
    void Allocate() {
        // The negative count makes BeginTrace throw, so the assignment below is skipped and the
        // result line keeps its initial text.
        doc->BeginTrace(-1);
        doc->m_strResult = "not reached";
    }
    CSweepDemoDoc* doc = nullptr;
};

TEST_F(TraceProtocol, TheDispatcherReportsAFailedAllocation) {
    FailingTarget target;
    target.doc = &doc;
    CommandRouter failing;
    failing.SetTargets({&target});
    // Execute returns true although the handler threw: the command was found, and the failure is
    // reported through the user interface instead.
    EXPECT_TRUE(failing.Execute(1));
    ASSERT_EQ(ui.failures.size(), 1u);
    EXPECT_NE(ui.failures[0].find("-1 points"), std::string::npos) << ui.failures[0];
    EXPECT_EQ(doc.m_strResult, "(No function selected)");
    EXPECT_EQ(doc.m_pTrace, nullptr);
}

}  // namespace
