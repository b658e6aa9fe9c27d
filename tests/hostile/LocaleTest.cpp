// Under a German locale (decimal comma) the dialogs still read and the program still writes
// numbers with a decimal point.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "GermanLocale.h"
#include "HostileFixture.h"
#include "RecordingDC.h"
#include "SweepDemoView.h"

namespace {

// Runs dialog input, a message box and the trace label with the whole process in a German locale.
// SetUp switches the locale and proves that it took effect, and TearDown switches it back, since
// the setting belongs to the process and would reach later tests. Where no German locale can be
// had, the tests are skipped rather than failed.
class UnderGermanLocale : public HostileFixture {
protected:
    void SetUp() override {
        const std::string problem = GermanLocale::Activate();
        // A skip here keeps the test body from running. TearDown still runs and clears LOCPATH,
        // which Activate may have set before it gave up.
        if (!problem.empty()) GTEST_SKIP() << problem;
        // The locale really is German: the C library itself now writes a comma.
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        ASSERT_STREQ(text, "1,5");
    }
    void TearDown() override { GermanLocale::Deactivate(); }
};

TEST_F(UnderGermanLocale, DialogReadsDecimalPointAndRefusesDecimalComma) {
    MeasureOnce();
    std::vector<ScriptedDialog::Refusal> refusals;
    ui.ExpectDialog(IDD_SLOWSWEEP, [&](ScriptedDialog& d) {
        // The locale's own strtod would take this as 1.5; the dialog has to refuse it.
        d.Type(IDC_SLOW_CENTER, "1,5");
        EXPECT_FALSE(d.PressOK());
        // In German a point before three digits groups thousands, yet this must read as 1.5 and
        // not as 1500.
        d.Type(IDC_SLOW_CENTER, "1.500");
        // The center is now good, so the second refusal comes from the span, which is above its
        // limit of 1000.
        d.Type(IDC_SLOW_SPAN, "4399.5");
        EXPECT_FALSE(d.PressOK());
        d.Type(IDC_SLOW_SPAN, "0.5");
        EXPECT_TRUE(d.PressOK());
        refusals = d.Refusals();
    });
    ASSERT_TRUE(Send(ID_COMMAND_SLOWSWEEP));
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].message, "Please enter a number.");
    EXPECT_EQ(refusals[1].message, "Please enter a number between 0.1 and 1000.");
    const auto count = fake::callsNamed("XEMBA_GetSlowSweepCount");
    ASSERT_EQ(count.size(), 1u);
    // The sweep starts half a span below the center: 1.5 MHz less half of 0.5 kHz is 1,499,750 Hz.
    EXPECT_DOUBLE_EQ(count[0].args[0], 1.5e6 - 250.0);
}

TEST_F(UnderGermanLocale, DialogShowsPresetsWithDecimalPoint) {
    MeasureOnce();
    ui.ExpectDialog(IDD_SLOWSWEEP, [](ScriptedDialog& d) {
        // Below the range, so that the refusal has to print the bound 0.01, and with a point.
        d.Type(IDC_SLOW_CENTER, "0");
        EXPECT_FALSE(d.PressOK());
        ASSERT_EQ(d.Refusals().size(), 1u);
        EXPECT_EQ(d.Refusals()[0].message, "Please enter a number between 0.01 and 4399.");
        d.PressCancel();
    });
    ASSERT_TRUE(Send(ID_COMMAND_SLOWSWEEP));
}

TEST_F(UnderGermanLocale, MessageBoxAndTraceLabelKeepDecimalPoint) {
    MeasureOnce();
    fake::script().actualCenterHz = 315e6;
    ui.AcceptDialog(IDD_ZSFREQ);
    ASSERT_TRUE(Send(ID_COMMAND_SHOWRAWIQ));
    ASSERT_EQ(ui.messageBoxes.size(), 1u);
    EXPECT_EQ(ui.messageBoxes[0].text, "Actual Center Frequency: 315000000.000000 Hz");

    ui.AcceptDialog(IDD_FASTSWEEP);
    // Ten points with indexes 0 to 9 run from -100.25 to -100.25 + 9 = -91.25, the two numbers the
    // label must show.
    fake::script().sweepValue = [](int32_t i) { return -100.25 + i; };
    ASSERT_TRUE(Send(ID_COMMAND_FASTSWEEP));
    CSweepDemoView drawn;
    doc.AddView(&drawn);
    RecordingDC dc;
    drawn.OnDraw(&dc);
    doc.RemoveView(&drawn);
    bool labelled = false;
    for (const DCCall& call : dc.CallsOf(DCCall::Op::TextOut)) {
        labelled = labelled || call.text == "Trace Min: -100.25 dBm, Max -91.25 dBm";
    }
    EXPECT_TRUE(labelled) << "no label with a decimal point";
}

}  // namespace
