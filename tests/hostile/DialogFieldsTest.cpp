// Whatever is typed into a dialog's number field: a number within the field's range is taken as
// typed, anything else is refused with a message, the focus goes back to the field, the dialog
// stays open, and the document keeps its trace and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "HostileFixture.h"
#include "NamedRow.h"

namespace {

using rows::PrintTo;

struct FieldCase {
    const char* name;
    std::string text;
    std::optional<double> number;  // what the text reads as; none when it is no number
};

const FieldCase kFieldCases[] = {
    {"typical", "315", 315.0},
    {"slow_lower_bound", "0.01", 0.01},
    {"slow_upper_bound", "4399", 4399.0},
    {"below_slow_lower_bound", "0.0099", 0.0099},
    {"above_slow_upper_bound", "4399.01", 4399.01},
    {"zero_iq_lower_bound", "0", 0.0},
    {"iq_upper_bound", "4400", 4400.0},
    {"above_iq_upper_bound", "4400.000001", 4400.000001},
    {"negative", "-1", -1.0},
    {"tg_upper_bound", "70", 70.0},
    {"above_tg_upper_bound", "71", 71.0},
    {"half_db", "30.5", 30.5},
    {"whole_in_exponent_form", "3e1", 30.0},
    {"empty", "", std::nullopt},
    {"spaces_only", "   ", std::nullopt},
    {"surrounded_by_blanks", " \t315\n ", 315.0},
    {"letters", "abc", std::nullopt},
    {"decimal_comma", "1,5", std::nullopt},
    {"three_decimals", "1.500", 1.5},
    {"leading_plus", "+315", 315.0},
    {"hex", "0x10", std::nullopt},
    {"nan", "nan", std::nullopt},
    {"inf", "inf", std::nullopt},
    {"minus_inf", "-inf", std::nullopt},
    {"overflow", "1e999", std::nullopt},
    {"underflow", "1e-999", std::nullopt},
    {"ten_thousand_nines", std::string(10000, '9'), std::nullopt},
    {"ten_thousand_characters_of_315", "315." + std::string(9996, '0'), 315.0},
    {"number_then_ten_thousand_spaces", "315" + std::string(10000, ' '), 315.0},
    {"control_character_inside",
     "31\x01"
     "5",
     std::nullopt},
    {"embedded_nul", std::string("315\0", 4), std::nullopt},
    {"escape_sequence", "\x1b[2J315", std::nullopt},
};

// One number field of one dialog, reached through the command that opens the dialog.
struct Field {
    unsigned command;
    int dialog;
    int control;
    double minimum;
    double maximum;
    const char* rangeMessage;
};

const Field kSlowCenter{ID_COMMAND_SLOWSWEEP,
                        IDD_SLOWSWEEP,
                        IDC_SLOW_CENTER,
                        0.01,
                        4399.0,
                        "Please enter a number between 0.01 and 4399."};
const Field kIQCenter{ID_COMMAND_SHOWRAWIQ,
                      IDD_ZSFREQ,
                      IDC_ZS_CENTER,
                      0.0,
                      4400.0,
                      "Please enter a number between 0 and 4400."};

class DialogField : public HostileFixture, public ::testing::WithParamInterface<FieldCase> {
protected:
    // Types the case's text, presses OK and, if refused, Cancel. The refusal's message, or
    // empty when the dialog closed on OK.
    std::string TypeAndConfirm(const Field& field) {
        std::string refusal;
        ui.ExpectDialog(field.dialog, [&](ScriptedDialog& d) {
            d.Type(field.control, GetParam().text);
            if (d.PressOK()) return;
            EXPECT_FALSE(d.Closed());
            EXPECT_EQ(d.FocusId(), field.control);
            ASSERT_EQ(d.Refusals().size(), 1u);
            EXPECT_EQ(d.Refusals()[0].id, field.control);
            refusal = d.Refusals()[0].message;
            d.PressCancel();
        });
        EXPECT_TRUE(Send(field.command));
        return refusal;
    }

    void Check(const Field& field, const char* centerCall, double centerArgumentHz) {
        MeasureOnce();
        const DocumentState before(doc);
        const std::optional<double> number = GetParam().number;
        const bool inRange = number && *number >= field.minimum && *number <= field.maximum;
        const std::string refusal = TypeAndConfirm(field);
        if (!number) {
            EXPECT_EQ(refusal, "Please enter a number.");
        } else if (!inRange) {
            EXPECT_EQ(refusal, field.rangeMessage);
        }
        if (!inRange) {
            EXPECT_EQ(DocumentState(doc), before);
            EXPECT_TRUE(fake::calls().empty()) << fake::calls().front().name;
            EXPECT_EQ(view.redraws, 0);
            return;
        }
        EXPECT_EQ(refusal, "");
        const auto calls = fake::callsNamed(centerCall);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_DOUBLE_EQ(calls[0].args[0], centerArgumentHz + *number * 1e6);
        EXPECT_TRUE(doc.m_bTraceValid);
    }
};

TEST_P(DialogField, SlowSweepCenter) {
    // The preset span of 100 kHz puts the start 50 kHz below the center.
    Check(kSlowCenter, "XEMBA_GetSlowSweepCount", -50e3);
}

TEST_P(DialogField, IQCenter) {
    Check(kIQCenter, "XEMBA_GetIQDataPacket", 0.0);
}

// The generator's attenuation is a whole number of dB: a fraction is refused as text is.
TEST_P(DialogField, TrackingGeneratorAttenuation) {
    MeasureOnce();
    const Field field{ID_COMMAND_TGLEVEL,
                      IDD_TGLEVEL,
                      IDC_TG_ATTEN,
                      0.0,
                      70.0,
                      "Please enter an integer between 0 and 70."};
    const DocumentState before(doc);
    const std::optional<double> number = GetParam().number;
    const bool whole = number && std::trunc(*number) == *number;
    const bool inRange = whole && *number >= field.minimum && *number <= field.maximum;
    const std::string refusal = TypeAndConfirm(field);
    if (!inRange) {
        EXPECT_EQ(refusal, whole ? field.rangeMessage : "Please enter an integer.");
        EXPECT_EQ(DocumentState(doc), before);
        EXPECT_EQ(doc.m_nTGAttenuationDb, 30);
        EXPECT_TRUE(fake::calls().empty()) << fake::calls().front().name;
        return;
    }
    EXPECT_EQ(refusal, "");
    const auto calls = fake::callsNamed("XEMBA_SetTGFreqAtten");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args[1], *number);
    EXPECT_EQ(doc.m_nTGAttenuationDb, *number);
}

INSTANTIATE_TEST_SUITE_P(Texts, DialogField, ::testing::ValuesIn(kFieldCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
