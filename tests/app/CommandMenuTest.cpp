// The Command menu moves through the document's states from the real menu and the real
// Configure dialog; the Edit items and all their keys, F6 and Shift+F6 do nothing.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include "AppFixture.h"
#include "FakeXemba.h"
#include "FrameWnd.h"
#include "NamedRow.h"
#include "SweepDemoDoc.h"
#include "TemplateDialog.h"
#include "resource.h"

using rows::PrintTo;

namespace {

const char* const kCommandItems[] = {
    "Initialize (10 seconds)",
    "Configure",
    "Slow Sweep",
    "Fast Sweep",
    "Tracking Generator Sweep",
    "Tracking Generator Level",
    "Show I/Q AM Demod",
    "Show I/Q FM Demod",
    "Show Raw I / Q",
    "Close",
};

}  // namespace

class CommandMenuTest : public AppFixture {
protected:
    // Enabled items of the Command menu, in menu order: I = Initialize, C = Configure, S and F
    // the sweeps, T the tracking-generator sweep, L its level, A, M and R the I/Q commands, X =
    // Close.
    QString Enabled() {
        const char letters[] = "ICSFTLAMRX";
        QString enabled;
        for (size_t i = 0; i < std::size(kCommandItems); ++i) {
            if (IsEnabled("Command", kCommandItems[i])) enabled += QChar(letters[i]);
        }
        return enabled;
    }

    // Configure through its dialog, choosing the last item of every list.
    void ConfigureWithLastItems() {
        m_modals->Then([](QWidget* window) {
            auto* dialog = dynamic_cast<TemplateDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            for (int id : {IDC_CONFIG_ATTEN, IDC_CONFIG_MIXER, IDC_CONFIG_SENSITIVITY,
                           IDC_CONFIG_DECIMATION}) {
                auto* list = qobject_cast<QComboBox*>(dialog->Control(id));
                ASSERT_NE(list, nullptr);
                list->setCurrentIndex(list->count() - 1);
            }
            QTest::mouseClick(dialog->Control(IDOK), Qt::LeftButton);
        });
        Choose("Command", "Configure");
    }
};

TEST_F(CommandMenuTest, InitializeConfigureAndCloseMoveTheEnabledSet) {
    fake::script().tgProbeCode = 0;  // a tracking generator answers
    StartApp();
    EXPECT_EQ(Enabled(), "I");

    Choose("Command", "Initialize (10 seconds)");
    EXPECT_EQ(fake::callsNamed("XEMBA_Initialize").size(), 1u);
    EXPECT_EQ(Enabled(), "CX");

    ConfigureWithLastItems();
    const auto configure = fake::callsNamed("XEMBA_Configure");
    ASSERT_EQ(configure.size(), 1u);
    EXPECT_EQ(configure[0].args[0], 15.0);  // attenuator "15 dB"
    EXPECT_EQ(configure[0].args[3], 16.0);  // decimation "16"
    EXPECT_EQ(Enabled(), "CSFTLAMRX");

    Choose("Command", "Close");
    EXPECT_EQ(fake::callsNamed("XEMBA_Reset").size(), 1u);
    EXPECT_EQ(Enabled(), "ISFTLAMR");
}

TEST_F(CommandMenuTest, ACancelledConfigureChangesNothing) {
    StartApp();
    Choose("Command", "Initialize (10 seconds)");
    m_modals->Then([](QWidget* window) {
        auto* dialog = dynamic_cast<TemplateDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->Control(IDCANCEL), Qt::LeftButton);
    });
    Choose("Command", "Configure");
    EXPECT_TRUE(fake::callsNamed("XEMBA_Configure").empty());
    EXPECT_FALSE(Doc()->m_bConfigured);
    EXPECT_EQ(Enabled(), "CX");
}

// The level dialog from the real menu opens on the generator's level and sets the one typed.
TEST_F(CommandMenuTest, TheGeneratorsLevelIsSetThroughItsDialog) {
    fake::script().tgProbeCode = 0;
    StartApp();
    Choose("Command", "Initialize (10 seconds)");
    ConfigureWithLastItems();
    QString shown;
    m_modals->Then([&shown](QWidget* window) {
        auto* dialog = dynamic_cast<TemplateDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* field = qobject_cast<QLineEdit*>(dialog->Control(IDC_TG_ATTEN));
        ASSERT_NE(field, nullptr);
        shown = field->text();
        field->setText("25");
        QTest::mouseClick(dialog->Control(IDOK), Qt::LeftButton);
    });
    Choose("Command", "Tracking Generator Level");
    EXPECT_EQ(shown, "30");
    const auto levels = fake::callsNamed("XEMBA_SetTGFreqAtten");
    ASSERT_EQ(levels.size(), 2u);  // Initialize's probe, then the level
    EXPECT_EQ(levels[1].args, (std::vector<double>{0.0, 25.0}));
    EXPECT_EQ(Doc()->m_nTGAttenuationDb, 25);
}

TEST_F(CommandMenuTest, AGreyCommandDoesNotRunFromTheMenu) {
    StartApp();
    Choose("Command", "Close");
    Choose("Command", "Slow Sweep");
    EXPECT_TRUE(fake::calls().empty());
}

TEST_F(CommandMenuTest, TheEditItemsAreGrey) {
    StartApp();
    for (const char* item : {"&Undo\tCtrl+Z", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V"}) {
        EXPECT_FALSE(IsEnabled("&Edit", item)) << item;
    }
}

TEST_F(CommandMenuTest, TheFourteenAcceleratorsAreBoundOnce) {
    StartApp();
    QStringList bound;
    for (QShortcut* shortcut : Frame()->findChildren<QShortcut*>()) {
        bound << shortcut->key().toString(QKeySequence::PortableText);
    }
    bound.sort();
    QStringList expected{"Ctrl+N",   "Ctrl+O",    "Ctrl+S", "Ctrl+P",        "Ctrl+Z",
                         "Ctrl+X",   "Ctrl+C",    "Ctrl+V", "Alt+Backspace", "Shift+Del",
                         "Ctrl+Ins", "Shift+Ins", "F6",     "Shift+F6"};
    expected.sort();
    EXPECT_EQ(bound, expected);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class AcceleratorTest : public CommandMenuTest, public ::testing::WithParamInterface<KeyCase> {};

// Every key of the Edit commands, and F6 and Shift+F6, reach a command nobody handles.
TEST_P(AcceleratorTest, DoesNothing) {
    StartApp();
    Choose("Command", "Initialize (10 seconds)");
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    const size_t callsBefore = fake::calls().size();
    const std::string resultBefore = Doc()->m_strResult;

    QTest::keyClick(Frame(), GetParam().key, GetParam().modifiers);
    QTest::qWait(20);

    EXPECT_EQ(fake::calls().size(), callsBefore);
    EXPECT_EQ(Doc()->m_strResult, resultBefore);
    EXPECT_TRUE(Doc()->m_bInitialized);
    EXPECT_EQ(Frame()->windowTitle(), "Untitled - SweepDemo");
}

INSTANTIATE_TEST_SUITE_P(
    EditAndPaneKeys, AcceleratorTest,
    ::testing::Values(KeyCase{"CtrlZ", Qt::Key_Z, Qt::ControlModifier},
                      KeyCase{"CtrlX", Qt::Key_X, Qt::ControlModifier},
                      KeyCase{"CtrlC", Qt::Key_C, Qt::ControlModifier},
                      KeyCase{"CtrlV", Qt::Key_V, Qt::ControlModifier},
                      KeyCase{"AltBackspace", Qt::Key_Backspace, Qt::AltModifier},
                      KeyCase{"ShiftDelete", Qt::Key_Delete, Qt::ShiftModifier},
                      KeyCase{"CtrlInsert", Qt::Key_Insert, Qt::ControlModifier},
                      KeyCase{"ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier},
                      KeyCase{"F6", Qt::Key_F6, Qt::NoModifier},
                      KeyCase{"ShiftF6", Qt::Key_F6, Qt::ShiftModifier}),
    [](const ::testing::TestParamInfo<KeyCase>& key) { return std::string(key.param.name); });

// The same keyboard path does reach a handled command: Ctrl+O brings the file dialog.
TEST_F(CommandMenuTest, AnAcceleratorOfAHandledCommandRunsIt) {
    StartApp();
    Frame()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    bool sawFileDialog = false;
    m_modals->Then([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        sawFileDialog = dialog != nullptr;
        if (dialog != nullptr) {
            // No filter of its own: only all files are offered.
            EXPECT_EQ(dialog->nameFilters(), QStringList{"All Files (*)"});
            dialog->reject();
        }
    });
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    RunPostedCommands();
    EXPECT_TRUE(sawFileDialog);
}
