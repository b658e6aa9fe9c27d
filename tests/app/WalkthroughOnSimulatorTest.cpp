// The directions of the instructions screen followed in the real window on the simulated
// analyzer: Initialize, Configure with its presets, Slow Sweep with its presets.
#include <QImage>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "SweepDemoDoc.h"
#include "TemplateDialog.h"
#include "resource.h"

namespace {

using WalkthroughOnSimulator = AppFixture;

void PressOK(QWidget* window) {
    auto* dialog = dynamic_cast<TemplateDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->Control(IDOK), Qt::LeftButton);
}

// The dark pixels of a row of the picture, between two columns.
int DarkPixels(const QImage& picture, int y, int fromX, int toX) {
    int dark = 0;
    for (int x = fromX; x < toX; ++x) dark += picture.pixelColor(x, y).value() < 128;
    return dark;
}

TEST_F(WalkthroughOnSimulator, TheSlowSweepPlotsTheCarrierAtZeroDbm) {
    StartApp();
    Choose("Command", "Initialize (10 seconds)");
    EXPECT_EQ(Doc()->m_strResult, "XEMBA_Initialize returned 0");
    m_modals->Then(PressOK);
    Choose("Command", "Configure");
    EXPECT_EQ(Doc()->m_strResult, "XEMBA_Configure returned 0");
    m_modals->Then(PressOK);
    Choose("Command", "Slow Sweep");

    const CSweepDemoDoc& doc = *Doc();
    ASSERT_TRUE(doc.m_bTraceValid);
    ASSERT_GT(doc.m_nTracePoints, 100);
    const double* trace = doc.m_pTrace.get();
    const double* peak = std::max_element(trace, trace + doc.m_nTracePoints);
    EXPECT_NEAR(*peak, 0.0, 0.5);
    EXPECT_NEAR(static_cast<double>(peak - trace), (doc.m_nTracePoints - 1) / 2.0, 1.0);

    // The window shows the frame box and the carrier's peak touching its top.
    const QImage picture = Frame()->centralWidget()->grab().toImage();
    EXPECT_GT(DarkPixels(picture, 79, 9, 640), 600);
    EXPECT_GT(DarkPixels(picture, 80, 300, 340), 0);
    EXPECT_EQ(DarkPixels(picture, 80, 20, 200), 0);
}

}  // namespace
