// Every measurement command of the document on the simulated analyzer, its dialogs confirmed as
// a user confirms them: the traces show the default scenario (a 315 MHz carrier at 0 dBm with a
// 500 Hz FM and a 30 % AM; a 200 to 400 MHz band-pass with 1 dB loss as the device under test).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "CommandRouter.h"
#include "RecordingDC.h"
#include "ScriptedUserInterface.h"
#include "SweepDemoDoc.h"
#include "SweepDemoView.h"
#include "resource.h"

namespace {

constexpr double kFmDeviationHz = 500.0;
constexpr double kAmDepthPercent = 30.0;

class OnSimulator : public ::testing::Test {
protected:
    OnSimulator() {
        doc.AddView(&view);
        router.SetTargets({&doc});
    }
    ~OnSimulator() override { doc.RemoveView(&view); }

    void InitializeAndConfigure() {
        ASSERT_TRUE(router.Execute(ID_COMMAND_INITIALIZE));
        EXPECT_EQ(doc.m_strResult, "XEMBA_Initialize returned 0");
        ui.AcceptDialog(IDD_CONFIG);
        ASSERT_TRUE(router.Execute(ID_COMMAND_CONFIGURE));
        EXPECT_EQ(doc.m_strResult, "XEMBA_Configure returned 0");
    }

    // Captures at 315 MHz with the given command.
    void Capture(unsigned command) {
        ui.ExpectDialog(IDD_ZSFREQ, [](ScriptedDialog& d) {
            d.Type(IDC_ZS_CENTER, "315");
            EXPECT_TRUE(d.PressOK());
        });
        ASSERT_TRUE(router.Execute(command));
        ASSERT_TRUE(doc.m_bTraceValid);
        ASSERT_EQ(doc.m_nTracePoints, 512);
    }

    std::pair<double, double> Extremes() const {
        const auto [lo, hi] =
            std::minmax_element(doc.m_pTrace.get(), doc.m_pTrace.get() + doc.m_nTracePoints);
        return {*lo, *hi};
    }

    // The texts the view draws, in order.
    std::vector<std::string> Texts() {
        RecordingDC dc;
        view.OnDraw(&dc);
        std::vector<std::string> texts;
        for (const DCCall& call : dc.CallsOf(DCCall::Op::TextOut)) {
            texts.push_back(call.text);
        }
        return texts;
    }

    std::string Label() {
        const std::vector<std::string> texts = Texts();
        return texts.size() > 1 ? texts[1] : std::string();
    }

    ScriptedUserInterface ui;
    CSweepDemoDoc doc;
    CSweepDemoView view;
    CommandRouter router;
};

TEST_F(OnSimulator, TheDirectionsWalkthroughShowsTheCarrierAtZeroDbm) {
    InitializeAndConfigure();
    ui.AcceptDialog(IDD_SLOWSWEEP);
    ASSERT_TRUE(router.Execute(ID_COMMAND_SLOWSWEEP));
    ASSERT_TRUE(doc.m_bTraceValid);
    ASSERT_GT(doc.m_nTracePoints, 100);
    EXPECT_EQ(doc.m_strResult,
              "XEMBA_GetSlowSweep returned 0. SweepSize = " + std::to_string(doc.m_nTracePoints));
    const double* trace = doc.m_pTrace.get();
    const auto peak = std::max_element(trace, trace + doc.m_nTracePoints) - trace;
    EXPECT_NEAR(trace[peak], 0.0, 0.5);
    EXPECT_NEAR(static_cast<double>(peak), (doc.m_nTracePoints - 1) / 2.0, 1.0);
    const auto [lo, hi] = Extremes();
    // The span's edges, 50 kHz from the carrier, show the LO's phase-noise skirt some 84 dB down.
    EXPECT_LT(lo, -80.0);
    char expected[96];
    std::snprintf(expected, sizeof expected, "Trace Min: %.2f dBm, Max %.2f dBm", lo, hi);
    EXPECT_EQ(Label(), expected);
}

TEST_F(OnSimulator, TheFastSweepFindsTheCarrierInAFullBandSweep) {
    InitializeAndConfigure();
    ui.ExpectDialog(IDD_FASTSWEEP, [](ScriptedDialog& d) {
        d.Type(IDC_FAST_CENTER, "2200");
        d.Type(IDC_FAST_SPAN, "4400");
        d.Select(IDC_FAST_FFTSIZE, 4);
        EXPECT_TRUE(d.PressOK());
    });
    ASSERT_TRUE(router.Execute(ID_COMMAND_FASTSWEEP));
    ASSERT_GT(doc.m_nTracePoints, 90000);
    const double* trace = doc.m_pTrace.get();
    const auto peak = std::max_element(trace, trace + doc.m_nTracePoints) - trace;
    const double peakHz = 4.4e9 * static_cast<double>(peak) / (doc.m_nTracePoints - 1);
    EXPECT_NEAR(peakHz, 315e6, 1e5);
    // The fast sweep reads the carrier at one instant of its 30 % AM.
    EXPECT_NEAR(trace[peak], 0.0, 3.5);
}

TEST_F(OnSimulator, AnFmCaptureSwingsByTheCarriersDeviation) {
    InitializeAndConfigure();
    Capture(ID_COMMAND_IQFMDEMOD);
    EXPECT_EQ(ui.messageBoxes.back().text, "Actual Center Frequency: 315000000.000000 Hz");
    const auto [lo, hi] = Extremes();
    // The LO's phase noise jitters the frequency by some 40 Hz RMS on top of the deviation.
    EXPECT_NEAR(hi, kFmDeviationHz, 0.25 * kFmDeviationHz);
    EXPECT_NEAR(lo, -kFmDeviationHz, 0.25 * kFmDeviationHz);
    EXPECT_EQ(Label().rfind("Trace Min: -", 0), 0u) << Label();
}

TEST_F(OnSimulator, AnAmCaptureCentresOnOneHundredPercent) {
    InitializeAndConfigure();
    Capture(ID_COMMAND_IQAMDEMOD);
    const double* trace = doc.m_pTrace.get();
    double mean = 0.0;
    for (int i = 0; i < 512; ++i) mean += trace[i] / 512.0;
    EXPECT_NEAR(mean, 100.0, 1e-9);
    const auto [lo, hi] = Extremes();
    // The window holds about three periods of the tone, so the mean sits near the carrier.
    EXPECT_NEAR(hi, 100.0 + kAmDepthPercent, 5.0);
    EXPECT_NEAR(lo, 100.0 - kAmDepthPercent, 5.0);
}

TEST_F(OnSimulator, ARawCaptureHoldsTheCarriersCounts) {
    InitializeAndConfigure();
    Capture(ID_COMMAND_SHOWRAWIQ);
    // A 0 dBm carrier is 2^24 counts; its 30 % AM moves the magnitude of I and Q by that much.
    constexpr double kFullScale = 1 << 24;
    for (int k = 0; k < 256; ++k) {
        const double magnitude = std::hypot(doc.m_pTrace[k], doc.m_pTrace[256 + k]);
        EXPECT_GT(magnitude, (1.0 - 0.35) * kFullScale) << k;
        EXPECT_LT(magnitude, (1.0 + 0.35) * kFullScale) << k;
    }
    EXPECT_EQ(Label().rfind("Trace Min count: ", 0), 0u) << Label();
}

TEST_F(OnSimulator, TheTrackingGeneratorSweepShowsTheBandPass) {
    InitializeAndConfigure();
    ASSERT_TRUE(doc.m_bTGPresent);
    ASSERT_TRUE(router.Execute(ID_COMMAND_TGSWEEP));
    ASSERT_EQ(doc.m_nTracePoints, 999);
    EXPECT_EQ(doc.m_strResult, "XEMBA_ProcTGSweep complete");
    const auto at = [&](int mhz) { return doc.m_pTrace[mhz - 2]; };
    // The passband reads the device's 1 dB loss, its edges 3 dB more, its stopbands far below.
    // The presets' mixer path (for above 150 MHz) buries the thru itself well below 122 MHz, so
    // the lower stopband is read at 130 MHz (-31.8 dB).
    EXPECT_NEAR(at(283), -1.0, 0.2);
    EXPECT_NEAR(at(200), -4.0, 0.3);
    EXPECT_NEAR(at(400), -4.0, 0.3);
    EXPECT_LT(at(130), -25.0);
    EXPECT_LT(at(900), -40.0);
}

// After Close the analyzer refuses every measurement (-2, not initialized): none is shown as
// one. The screen goes back to the directions with the refusing call in the result line.
TEST_F(OnSimulator, AfterCloseEveryMeasurementShowsTheDirectionsAndItsRefusal) {
    InitializeAndConfigure();
    ui.AcceptDialog(IDD_SLOWSWEEP);
    ASSERT_TRUE(router.Execute(ID_COMMAND_SLOWSWEEP));
    ASSERT_TRUE(doc.m_bTraceValid);
    ASSERT_TRUE(router.Execute(ID_COMMAND_CLOSE));

    struct Refused {
        unsigned command;
        int dialog;        // 0: none
        const char* call;  // the result line names it and its -2
    };
    const Refused kRefused[] = {
        {ID_COMMAND_SLOWSWEEP, IDD_SLOWSWEEP, "XEMBA_GetSlowSweep"},
        {ID_COMMAND_FASTSWEEP, IDD_FASTSWEEP, "XEMBA_GetFastSweep"},
        {ID_COMMAND_TGSWEEP, 0, "XEMBA_ProcTGSweep"},
        {ID_COMMAND_SHOWRAWIQ, IDD_ZSFREQ, "XEMBA_GetIQDataPacket"},
        {ID_COMMAND_IQFMDEMOD, IDD_ZSFREQ, "XEMBA_GetIQDataPacket"},
        {ID_COMMAND_IQAMDEMOD, IDD_ZSFREQ, "XEMBA_GetIQDataPacket"},
    };
    for (const Refused& refused : kRefused) {
        ui.messageBoxes.clear();
        if (refused.dialog != 0) ui.AcceptDialog(refused.dialog);
        ASSERT_TRUE(router.Execute(refused.command)) << refused.call;
        EXPECT_FALSE(doc.m_bTraceValid) << refused.call;
        EXPECT_EQ(doc.m_strResult.rfind(refused.call, 0), 0u) << doc.m_strResult;
        EXPECT_NE(doc.m_strResult.find(" returned -2"), std::string::npos) << doc.m_strResult;
        bool directions = false;
        bool resultShown = false;
        for (const std::string& text : Texts()) {
            directions = directions || text.rfind("Directions: ", 0) == 0;
            resultShown = resultShown || text == doc.m_strResult;
        }
        EXPECT_TRUE(directions && resultShown) << refused.call;
        // No box names a frequency the analyzer never tuned.
        for (const auto& box : ui.messageBoxes) {
            EXPECT_EQ(box.text.find("Actual Center Frequency"), std::string::npos);
        }
    }
}

}  // namespace
