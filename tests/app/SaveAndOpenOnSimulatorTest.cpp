// Each kind of measurement taken in the real window on the simulated analyzer, saved with Save
// As, and opened in a fresh window: the document holds the same trace and the window shows the
// same picture.
#include <QFileDialog>
#include <QImage>
#include <QTest>
#include <cstring>
#include <vector>

#include "AppFixture.h"
#include "FrameWnd.h"
#include "NamedRow.h"
#include "SweepDemoDoc.h"
#include "TemplateDialog.h"
#include "resource.h"

namespace {

using rows::PrintTo;

struct WindowKind {
    const char* name;
    const char* item;   // in the Command menu
    const char* steps;  // the modal windows it opens: d a setup dialog, b a message box
};

const WindowKind kWindowKinds[] = {
    {"slow", "Slow Sweep", "d"},
    {"fast", "Fast Sweep", "d"},
    {"tracking_generator", "Tracking Generator Sweep", "bbb"},
    {"raw_iq", "Show Raw I / Q", "db"},
    {"fm", "Show I/Q FM Demod", "db"},
    {"am", "Show I/Q AM Demod", "db"},
};

void PressOK(QWidget* window) {
    auto* dialog = dynamic_cast<TemplateDialog*>(window);
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->Control(IDOK), Qt::LeftButton);
}

class SaveAndOpen : public AppFixture, public ::testing::WithParamInterface<WindowKind> {
protected:
    void Confirm(const char* steps) {
        for (const char* step = steps; *step != '\0'; ++step) {
            if (*step == 'd') {
                m_modals->Then(PressOK);
            } else {
                m_modals->Then([](QWidget* window) { AcceptMessageBox(window); });
            }
        }
    }
    QImage Picture() const { return Frame()->centralWidget()->grab().toImage(); }
};

TEST_P(SaveAndOpen, OpensInAFreshWindowAsItWasMeasured) {
    StartApp();
    Choose("Command", "Initialize (10 seconds)");
    Confirm("d");
    Choose("Command", "Configure");
    Confirm(GetParam().steps);
    Choose("Command", GetParam().item);
    ASSERT_TRUE(m_modals->Finished());
    const CSweepDemoDoc& measured = *Doc();
    ASSERT_TRUE(measured.m_bTraceValid);
    const std::vector<double> trace(measured.m_pTrace.get(),
                                    measured.m_pTrace.get() + measured.m_nTracePoints);
    const int32_t kind = measured.m_nTraceKind;
    const std::string status = measured.m_strStatus;
    const QImage picture = Picture();

    const QString path = TempPath("trace.csv");
    m_modals->Then([path](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        ChooseFile(dialog, path);
    });
    Choose("&File", "Save &As...");
    ASSERT_TRUE(m_modals->Finished());
    StopApp();

    StartApp();
    ASSERT_TRUE(m_app->OpenDocumentFile(path.toStdString()));
    CSweepDemoDoc& opened = *Doc();
    EXPECT_FALSE(opened.m_bInitialized || opened.m_bConfigured);
    ASSERT_TRUE(opened.m_bTraceValid);
    ASSERT_EQ(static_cast<size_t>(opened.m_nTracePoints), trace.size());
    EXPECT_EQ(std::memcmp(opened.m_pTrace.get(), trace.data(), sizeof(double) * trace.size()), 0);
    EXPECT_EQ(opened.m_nTraceKind, kind);
    // The status line tells what was done to the analyzer, which a file does not.
    opened.m_strStatus = status;
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(Frame()->windowTitle(), "trace.csv - SweepDemo");
}

INSTANTIATE_TEST_SUITE_P(Kinds, SaveAndOpen, ::testing::ValuesIn(kWindowKinds),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
