// Trace requests that no buffer should serve fail before the allocator, with a message that
// names the request, and leave no trace; the next request allocates afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "AllocationFailure.h"
#include "NamedRow.h"
#include "SweepDemoDoc.h"

namespace {

using rows::PrintTo;

// Each row of kRefused runs as its own test on a fresh document that already holds a completed
// trace of 8 points. BeginTrace has to throw AllocationFailure for the row's count, and the checks
// after the catch read the document as the throw left it. The last BeginTrace(3) shows that a
// refusal does not stop the document from allocating again.
struct Request {
    const char* name;
    int32_t points;
};

const Request kRefused[] = {
    {"minus_one", -1},
    {"most_negative", std::numeric_limits<int32_t>::min()},
    {"just_above_limit", CSweepDemoDoc::kMaxTracePoints + 1},
    {"largest", std::numeric_limits<int32_t>::max()},
};

class RefusedRequest : public ::testing::TestWithParam<Request> {};

TEST_P(RefusedRequest, EndsWithAMessageAndNoTrace) {
    CSweepDemoDoc doc;
    doc.BeginTrace(8);
    doc.CompleteTrace(8);
    try {
        doc.BeginTrace(GetParam().points);
        // FAIL() also returns from the test, so the checks below run only after the expected
        // throw.
        FAIL() << "no failure";
    } catch (const AllocationFailure& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot hold a trace of " +
                                             std::to_string(GetParam().points) +
                                             " points: the measurement was not taken.");
    }
    EXPECT_FALSE(doc.m_bTraceValid);
    EXPECT_EQ(doc.m_pTrace, nullptr);
    EXPECT_EQ(doc.TraceCapacity(), 0);
    ASSERT_NE(doc.BeginTrace(3), nullptr);
    EXPECT_EQ(doc.TraceCapacity(), 3);
}

INSTANTIATE_TEST_SUITE_P(Requests, RefusedRequest, ::testing::ValuesIn(kRefused),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
