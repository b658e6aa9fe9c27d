// Thousands of random commands against the simulated instrument, the dialogs answered at random
// with valid and invalid entries, all drawn from one seed that the run prints. After every command
// the enabled set matches the state table and a valid trace has a buffer with at least its count of
// points; the sanitizer build adds that nothing leaks.
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

// SOAK_SEED replays a run; without it each run draws its own from the clock.
std::optional<uint32_t> Seed() {
    const char* text = std::getenv("SOAK_SEED");
    if (text == nullptr || *text == '\0') {
        return static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
    uint32_t seed = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, seed);
    if (error != std::errc() || stop != end) return std::nullopt;
    return seed;
}

TEST(Soak, RandomCommandsOnTheSimulatorKeepTheDocumentSound) {
    const std::optional<uint32_t> seed = Seed();
    ASSERT_TRUE(seed) << "SOAK_SEED is not a seed: " << std::getenv("SOAK_SEED");
    std::printf("Soak seed %u (SOAK_SEED=%u replays this run)\n", *seed, *seed);
    std::fflush(stdout);
    SCOPED_TRACE(testing::Message() << "SOAK_SEED=" << *seed);
    std::mt19937 random(*seed);
    // The dialogs' answers: plenty of bytes for every dialog of the run.
    std::vector<uint8_t> answers(1 << 20);
    for (uint8_t& b : answers) b = static_cast<uint8_t>(random());
    FuzzInput input(answers.data(), answers.size());
    FuzzUserInterface ui(input);

    // The view outlives the document, also when an assertion ends the run early.
    CSweepDemoView view;
    CSweepDemoDoc doc;
    doc.AddView(&view);
    CommandRouter router;
    router.SetTargets({&doc});
    int measured = 0;
    for (int n = 0; n < kCommands; ++n) {
        // Initialize and Configure come up often enough to reach every measurement.
        const unsigned id = kMenuCommands[random() % kMenuCommands.size()];
        SCOPED_TRACE(testing::Message() << "command " << n << ": " << id);
        // The state before the command decides: the command itself changes it.
        const bool enabled = StateTableEnables(doc, id);
        ASSERT_EQ(router.Execute(id), enabled);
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
    EXPECT_EQ(ui.failures, 0);
    EXPECT_GT(ui.dialogsConfirmed, 100);
    EXPECT_GT(ui.dialogsCancelled, 100);
    EXPECT_GT(measured, kCommands / 4);
}

}  // namespace
