// Thousands of random commands against the simulated instrument, the dialogs answered at random
// with valid and invalid entries. After every command the enabled set matches the state table
// and a valid trace has a buffer with at least its count of points; the sanitizer build adds
// that nothing leaks.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "CommandAvailability.h"
#include "CommandRouter.h"
#include "FuzzInput.h"
#include "FuzzUserInterface.h"
#include "RecordingDC.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "resource.h"

namespace {

constexpr int kCommands = 3000;

TEST(Soak, RandomCommandsOnTheSimulatorKeepTheDocumentSound) {
    std::mt19937 random(80);
    // The dialogs' answers: plenty of bytes for every dialog of the run.
    std::vector<uint8_t> answers(1 << 20);
    for (uint8_t& b : answers) b = static_cast<uint8_t>(random());
    FuzzInput input(answers.data(), answers.size());
    FuzzUserInterface ui(input);

    CSweepDemoDoc doc;
    CSweepDemoView view;
    doc.AddView(&view);
    CommandRouter router;
    router.SetTargets({&doc});
    int measured = 0;
    for (int n = 0; n < kCommands; ++n) {
        // Initialize and Configure come up often enough to reach every measurement.
        const unsigned id = kMenuCommands[random() % kMenuCommands.size()];
        SCOPED_TRACE(testing::Message() << "command " << n << ": " << id);
        ASSERT_EQ(router.Execute(id), StateTableEnables(doc, id));
        for (const unsigned other : kMenuCommands) {
            ASSERT_EQ(router.Query(other).m_bEnabled, StateTableEnables(doc, other)) << other;
        }
        ASSERT_GE(doc.m_nTracePoints, 0);
        if (doc.m_bTraceValid) {
            ++measured;
            ASSERT_NE(doc.m_pTrace, nullptr);
            ASSERT_LE(doc.m_nTracePoints, doc.TraceCapacity());
            volatile double sum = 0.0;
            for (int32_t k = 0; k < doc.m_nTracePoints; ++k) sum = sum + doc.m_pTrace[k];
        }
        RecordingDC dc;
        view.OnDraw(&dc);
    }
    doc.RemoveView(&view);
    EXPECT_EQ(ui.failures, 0);
    EXPECT_GT(ui.dialogsConfirmed, 100);
    EXPECT_GT(ui.dialogsCancelled, 100);
    EXPECT_GT(measured, kCommands / 4);
}

}  // namespace
