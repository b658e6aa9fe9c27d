// Runs alone in its own process, so the library has never been initialized.
#include <gtest/gtest.h>

#include <vector>

#include "SimulatorSession.h"
#include "xemba.h"

namespace {

// Makes each call before XEMBA_Initialize and expects a refusal with no data, then initializes and
// checks that the same sweep count query now answers.
TEST(FreshLibrary, CallsBeforeInitializeAreRefusedWithoutData) {
    simtest::SetScenario();
    EXPECT_EQ(XEMBA_Configure(10.0, 1, 1, 1, 0, 0, 0), -2);
    EXPECT_EQ(XEMBA_SetTGFreqAtten(0.0, 30), -2);
    EXPECT_EQ(XEMBA_Reset(), -2);
    EXPECT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 0);
    // The nonzero fill makes any write by the refused sweep show, even one of zeros.
    std::vector<double> trace(100, 3.0);
    int32_t points = 100;
    EXPECT_EQ(XEMBA_GetSlowSweep(trace.data(), 314.95e6, 315.05e6, &points, 1024, 16, 0, 0), -2);
    EXPECT_EQ(points, 0);
    EXPECT_EQ(trace, std::vector<double>(100, 3.0));
    const simtest::IQPacket packet = simtest::CaptureIQ(315e6);
    EXPECT_EQ(packet.code, -2);
    EXPECT_EQ(packet.q, std::vector<int32_t>(4096, 0));
    EXPECT_EQ(XEMBA_Initialize(), 0);
    // Same arguments as the refused query above, so only initialization explains 211 instead of 0.
    EXPECT_EQ(XEMBA_GetSlowSweepCount(314.95e6, 315.05e6, 1024, 0), 211);
}

}  // namespace
