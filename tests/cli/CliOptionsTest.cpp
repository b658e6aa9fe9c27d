// The command line of sweepdemo-cli.
#include <gtest/gtest.h>

#include "CliOptions.h"
#include "resource.h"

namespace {

CliOptions Parsed(const std::vector<std::string>& args) {
    const ParseResult result = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&result)) {
        ADD_FAILURE() << error->message;
        return {};
    }
    EXPECT_TRUE(std::holds_alternative<CliOptions>(result));
    return std::get<CliOptions>(result);
}

TEST(CliOptions, DefaultsToCsvOnStandardOutputWithNoAnswers) {
    const CliOptions options = Parsed({"slow"});
    EXPECT_EQ(options.measurement, Measurement::Slow);
    EXPECT_EQ(options.csvPath, "-");
    EXPECT_FALSE(options.pngPath || options.pdfPath);
    EXPECT_TRUE(options.dialogs.empty());
}

TEST(CliOptions, TypesNumbersIntoTheDialogAndPicksListItemsBySpelling) {
    const CliOptions options = Parsed(
        {"slow", "--center-mhz", "100.5", "--span-khz=20", "--fft", "4096", "--atten-db", "15",
         "--mixer", "below150", "--sensitivity", "high", "--decimation", "16", "--png", "out.png"});
    const DialogAnswers& slow = options.dialogs.at(IDD_SLOWSWEEP);
    EXPECT_EQ(slow.texts.at(IDC_SLOW_CENTER), "100.5");
    EXPECT_EQ(slow.texts.at(IDC_SLOW_SPAN), "20");
    EXPECT_EQ(slow.selections.at(IDC_SLOW_FFTSIZE), 6);
    const DialogAnswers& config = options.dialogs.at(IDD_CONFIG);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_ATTEN), 3);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_MIXER), 0);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_SENSITIVITY), 2);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_DECIMATION), 4);
    EXPECT_EQ(options.pngPath, "out.png");
    EXPECT_FALSE(options.csvPath);
}

TEST(CliOptions, EachCommandAnswersItsOwnDialog) {
    EXPECT_EQ(
        Parsed({"fast", "--center-mhz", "1"}).dialogs.at(IDD_FASTSWEEP).texts.at(IDC_FAST_CENTER),
        "1");
    EXPECT_EQ(
        Parsed({"fast", "--fft", "256"}).dialogs.at(IDD_FASTSWEEP).selections.at(IDC_FAST_FFTSIZE),
        4);
    const CliOptions iq = Parsed({"iq", "--center-mhz", "315", "--mode", "am"});
    EXPECT_EQ(iq.dialogs.at(IDD_ZSFREQ).texts.at(IDC_ZS_CENTER), "315");
    EXPECT_EQ(iq.iqMode, IQMode::AM);
    const CliOptions tg = Parsed({"tg", "--yes", "--log"});
    EXPECT_TRUE(tg.yes && tg.log);
}

TEST(CliOptions, HelpWinsOverEverythingElse) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help"}, {"-h"}, {"slow", "--bogus", "--help"}, {"nonsense", "-h"}}) {
        EXPECT_TRUE(std::holds_alternative<HelpRequested>(ParseCommandLine(args)));
    }
    EXPECT_NE(std::string(UsageText()).find("sweepdemo-cli slow"), std::string::npos);
}

struct BadLine {
    std::vector<std::string> args;
    const char* messagePart;
};

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsAUsageErrorThatSaysWhat) {
    const ParseResult result = ParseCommandLine(GetParam().args);
    const auto* error = std::get_if<UsageError>(&result);
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find(GetParam().messagePart), std::string::npos) << error->message;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(BadLine{{}, "no command"}, BadLine{{"sweep"}, "unknown command 'sweep'"},
                      BadLine{{"slow", "--bogus", "1"}, "--bogus"},
                      BadLine{{"slow", "--span-mhz", "1"}, "'slow' takes no option '--span-mhz'"},
                      BadLine{{"tg", "--center-mhz", "1"}, "--center-mhz"},
                      BadLine{{"slow", "--fft", "100"}, "--fft must be one of 64, 128"},
                      BadLine{{"fast", "--fft", "1024"}, "--fft must be one of 16"},
                      BadLine{{"iq", "--mode", "pm"}, "--mode must be one of raw, fm, am"},
                      BadLine{{"slow", "--atten-db", "7"}, "--atten-db must be one of 0, 5"},
                      BadLine{{"slow", "--center-mhz"}, "--center-mhz needs a value"},
                      BadLine{{"tg", "--yes=1"}, "--yes takes no value"}));

}  // namespace
