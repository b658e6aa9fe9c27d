// Dialogs built from their templates: layout, lists, the default button and the tab order;
// texts typed into a real edit field, refused or taken on OK; and the about box.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "AppFixture.h"
#include "DialogTemplates.h"
#include "FakeXemba.h"
#include "NamedRow.h"
#include "SweepDemoDoc.h"
#include "TemplateDialog.h"
#include "resource.h"

using rows::PrintTo;

// Tests that need a configured document call StartConfigured; the Configure layout and about box
// tests call StartApp themselves, because they look at earlier states.
class DialogTest : public AppFixture {
protected:
    void StartConfigured() {
        StartApp();
        Choose("Command", "Initialize (10 seconds)");
        // The answer is queued before the menu choice that opens the dialog. Accepting it
        // untouched configures the document with the presets.
        m_modals->Then([](QWidget* window) { static_cast<QDialog*>(window)->accept(); });
        Choose("Command", "Configure");
        ASSERT_TRUE(Doc()->m_bConfigured);
        // Initialize and Configure have called the library by now. Dropping those calls lets a
        // later fake::calls().empty() mean that nothing has happened since.
        fake::Reset();
    }
};

TEST_F(DialogTest, TheConfigureDialogIsLaidOutFromItsTemplate) {
    StartApp();
    // Configure is grey until the document is initialized, so this step has to come first.
    Choose("Command", "Initialize (10 seconds)");
    m_modals->Then([](QWidget* window) {
        auto* dialog = dynamic_cast<TemplateDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Configure");
        // Expected sizes go through the dialog's own conversion from template units, so the test
        // fixes no pixel count.
        EXPECT_EQ(dialog->width(), dialog->UnitsToPixelsX(169));
        EXPECT_EQ(dialog->height(), dialog->UnitsToPixelsY(75));
        QWidget* ok = dialog->Control(IDOK);
        EXPECT_EQ(ok->geometry(), QRect(dialog->UnitsToPixelsX(112), dialog->UnitsToPixelsY(36),
                                        dialog->UnitsToPixelsX(50), dialog->UnitsToPixelsY(14)));
        EXPECT_TRUE(qobject_cast<QPushButton*>(ok)->isDefault());
        EXPECT_FALSE(qobject_cast<QPushButton*>(dialog->Control(IDCANCEL))->isDefault());

        auto* atten = qobject_cast<QComboBox*>(dialog->Control(IDC_CONFIG_ATTEN));
        ASSERT_NE(atten, nullptr);
        EXPECT_FALSE(atten->isEditable());
        QStringList items;
        for (int i = 0; i < atten->count(); ++i) items << atten->itemText(i);
        EXPECT_EQ(items, (QStringList{"0 dB", "5 dB", "10 dB", "15 dB"}));
        // The presets: 10 dB, >150 MHz, Mid, 1.
        EXPECT_EQ(atten->currentIndex(), 2);
        EXPECT_EQ(qobject_cast<QComboBox*>(dialog->Control(IDC_CONFIG_MIXER))->currentIndex(), 1);

        // Tab order: OK, Cancel, then the four lists, as in the template.
        QList<QWidget*> order;
        // The focus chain is a ring that also holds widgets Tab skips, so those are filtered out.
        // With fewer than six Tab stops the walk would come round to OK again and the comparison
        // would fail.
        for (QWidget* w = ok; order.size() < 6; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) != 0) order << w;
        }
        const QList<QWidget*> expected{ok,
                                       dialog->Control(IDCANCEL),
                                       dialog->Control(IDC_CONFIG_ATTEN),
                                       dialog->Control(IDC_CONFIG_MIXER),
                                       dialog->Control(IDC_CONFIG_SENSITIVITY),
                                       dialog->Control(IDC_CONFIG_DECIMATION)};
        EXPECT_EQ(order, expected);
        EXPECT_EQ(dialog->focusWidget(), ok);
        dialog->reject();
    });
    Choose("Command", "Configure");
}

// One text and its fate. Refused rows carry 0 as the center, which is not read.
struct TypedCase {
    const char* name;
    const char* text;
    bool accepted;
    double centerMHz;  // what the sweep then uses, when accepted
};

// DialogTest already brings the ::testing::Test base, so WithParamInterface adds just the
// parameter.
class TypedCenterTest : public DialogTest, public ::testing::WithParamInterface<TypedCase> {};

// Typed into the center frequency of Slow Sweep Setup, then OK.
TEST_P(TypedCenterTest, IsTakenOrRefusedWithTheFocusBack) {
    StartConfigured();
    const TypedCase& typed = GetParam();
    QString refusal;
    // For a refused text two answers are queued: this one for the setup dialog and the one below
    // for the message box. The box opens and is answered while the Return key is being handled, so
    // the checks after the key see the dialog as the refusal left it.
    m_modals->Then([&](QWidget* window) {
        auto* dialog = dynamic_cast<TemplateDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        auto* center = qobject_cast<QLineEdit*>(dialog->Control(IDC_SLOW_CENTER));
        ASSERT_NE(center, nullptr);
        EXPECT_EQ(center->text(), "315");
        center->setText(QString::fromUtf8(typed.text));
        // Return presses the default button.
        dialog->Control(IDC_SLOW_SPAN)->setFocus();
        // The focus is on the span field at this point, so finding it on the center field
        // afterwards shows that the refusal moved it there.
        QTest::keyClick(dialog->Control(IDC_SLOW_SPAN), Qt::Key_Return);
        // An accepted text has ended the dialog; the checks and the Cancel below apply to one that
        // stays open.
        if (typed.accepted) return;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->focusWidget(), center);
        // The refused text is selected as a whole, so typing replaces it. For the empty row both
        // sides are empty.
        EXPECT_EQ(center->selectedText(), center->text());
        EXPECT_TRUE(fake::calls().empty()) << "nothing may happen before OK succeeds";
        QTest::mouseClick(dialog->Control(IDCANCEL), Qt::LeftButton);
    });
    // An accepted text must bring no box, so no answer is queued for one.
    if (!typed.accepted) {
        m_modals->Then([&](QWidget* window) { refusal = AcceptMessageBox(window); });
    }
    Choose("Command", "Slow Sweep");

    if (typed.accepted) {
        // The library takes hertz while the field takes MHz. For "315" the arguments are 314.95e6
        // and 315.05e6, whose mean is 315e6.
        const auto count = fake::callsNamed("XEMBA_GetSlowSweepCount");
        ASSERT_EQ(count.size(), 1u);
        // Start and stop lie 50 kHz either side of the center.
        EXPECT_DOUBLE_EQ((count[0].args[0] + count[0].args[1]) / 2, typed.centerMHz * 1e6);
        EXPECT_TRUE(Doc()->m_bTraceValid);
    } else {
        EXPECT_FALSE(refusal.isEmpty());
        EXPECT_TRUE(fake::calls().empty());
        EXPECT_FALSE(Doc()->m_bTraceValid);
    }
}

// Both bounds are inclusive: 0.01 and 4399 pass, 0.009 and 4399.01 do not. Blanks around a number
// are ignored, but text after it is refused, so "315MHz" and "1,500" are not cut down to 315 and
// 1. "1e999" is too large for a double.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedCenterTest,
    ::testing::Values(
        TypedCase{"Preset", "315", true, 315.0}, TypedCase{"Decimal", "1234.5", true, 1234.5},
        TypedCase{"Blanks", "  100  ", true, 100.0}, TypedCase{"LowestBound", "0.01", true, 0.01},
        TypedCase{"HighestBound", "4399", true, 4399.0}, TypedCase{"BelowRange", "0.009", false, 0},
        TypedCase{"AboveRange", "4399.01", false, 0}, TypedCase{"Negative", "-5", false, 0},
        TypedCase{"NotANumber", "abc", false, 0}, TypedCase{"TrailingText", "315MHz", false, 0},
        TypedCase{"GroupSeparator", "1,500", false, 0}, TypedCase{"Empty", "", false, 0},
        TypedCase{"Nan", "nan", false, 0}, TypedCase{"Infinity", "inf", false, 0},
        TypedCase{"Overflow", "1e999", false, 0}),
    [](const ::testing::TestParamInfo<TypedCase>& typed) { return std::string(typed.param.name); });

// TypedCenterTest shows that "abc" brings a message box on OK. No answer for a box is queued here,
// since leaving by either way must not read the fields.
TEST_F(DialogTest, EscapeAndTheCloseBoxCancelWithoutTheExchange) {
    StartConfigured();
    for (bool escape : {true, false}) {
        m_modals->Then([escape](QWidget* window) {
            auto* dialog = dynamic_cast<TemplateDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            // An unreadable field does not matter when the dialog is left without OK.
            qobject_cast<QLineEdit*>(dialog->Control(IDC_SLOW_CENTER))->setText("abc");
            if (escape) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                dialog->close();
            }
        });
        Choose("Command", "Slow Sweep");
    }
    // One check after the loop covers both rounds, as nothing clears the recorded calls between
    // them.
    EXPECT_TRUE(fake::calls().empty());
}

struct AboutClose {
    const char* name;
    int how;  // 0: OK, 1: Escape, 2: the close box
};

class AboutBoxTest : public DialogTest, public ::testing::WithParamInterface<AboutClose> {};

// Starts from an uninitialized document, so the last two checks can tell that the box changed
// neither the status text nor the state.
TEST_P(AboutBoxTest, ShowsIconVersionAndOneButtonAndCloses) {
    StartApp();
    const std::string statusBefore = Doc()->m_strStatus;
    // Set inside the handler; without it the test would pass even if no about box had opened.
    bool shown = false;
    m_modals->Then([&](QWidget* window) {
        auto* dialog = dynamic_cast<TemplateDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), "About SweepDemo");
        QStringList texts;
        const QLabel* icon = nullptr;
        // Icon and texts are all labels, so the icon is recognized by having a pixmap.
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            texts << label->text();
            if (!label->pixmap().isNull()) icon = label;
        }
        // The application icon's 32 px true-colour image, shown at its own size.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->size(), QSize(32, 32));
        // Compared as QImage, whose equality looks at the pixels; QPixmap offers no such
        // comparison.
        EXPECT_EQ(icon->pixmap().toImage(), QPixmap(":/icons/sweepdemo-32-32.png").toImage());
        EXPECT_TRUE(texts.contains("SweepDemo, Version 1.1"));
        const auto buttons = dialog->findChildren<QPushButton*>();
        // Fatal on a mismatch, because buttons[0] is read next.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "OK");
        switch (GetParam().how) {
            case 0:
                QTest::mouseClick(buttons[0], Qt::LeftButton);
                break;
            case 1:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            default:
                dialog->close();
        }
        // Asked inside the handler, where the dialog pointer is still at hand.
        EXPECT_FALSE(dialog->isVisible());
    });
    Choose("&Help", "&About SweepDemo...");
    EXPECT_TRUE(shown);
    EXPECT_EQ(Doc()->m_strStatus, statusBefore);
    EXPECT_FALSE(Doc()->m_bInitialized);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxTest,
                         ::testing::Values(AboutClose{"OK", 0}, AboutClose{"Escape", 1},
                                           AboutClose{"CloseBox", 2}),
                         [](const ::testing::TestParamInfo<AboutClose>& way) {
                             // GoogleTest appends this to the test's name, so a row's name may
                             // hold just letters, digits and underscores, as in "CloseBox".
                             return std::string(way.param.name);
                         });
