// The command line of sweepdemo-cli.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "CliOptions.h"
#include "DialogTemplates.h"
#include "resource.h"

namespace {

// Feeds argument lists to ParseCommandLine and checks which outcome comes back: options, a usage
// error, or a request for help or the version. Tests that expect options go through Parsed, which
// turns a usage error into a test failure and hands back default options; tests that expect
// another outcome call ParseCommandLine directly. Dialog options are looked up by dialog id and
// control id, as typed text or as the index of a list item, so the expected indexes depend on the
// order of each list. The tests share no state, so their order does not matter.
CliOptions Parsed(const std::vector<std::string>& args) {
    const ParseResult result = ParseCommandLine(args);
    if (const auto* error = std::get_if<UsageError>(&result)) {
        // ADD_FAILURE does not stop the test: the caller goes on with the defaults, and a later
        // dialogs.at() for an id without an entry throws, which shows up as a second failure after
        // this message.
        ADD_FAILURE() << error->message;
        return {};
    }
    // A help or version result passes the check above but fails here, and std::get then throws
    // std::bad_variant_access, so such a line cannot pass as parsed options.
    EXPECT_TRUE(std::holds_alternative<CliOptions>(result));
    return std::get<CliOptions>(result);
}

TEST(CliOptions, DefaultsToCsvOnStandardOutputWithNoAnswers) {
    const CliOptions options = Parsed({"slow"});
    EXPECT_EQ(options.measurement, Measurement::Slow);
    EXPECT_EQ(options.csvPath, "-");
    EXPECT_FALSE(options.pngPath || options.pdfPath);
    // An option that is left out leaves no answer behind, so a dialog without an entry keeps its
    // presets.
    EXPECT_TRUE(options.dialogs.empty());
}

TEST(CliOptions, TypesNumbersIntoTheDialogAndPicksListItemsBySpelling) {
    // The list mixes both ways to give a value, the next argument and "--span-khz=20", and options
    // of two dialogs: the sweep's own and the configuration's.
    const CliOptions options = Parsed(
        {"slow", "--center-mhz", "100.5", "--span-khz=20", "--fft", "4096", "--atten-db", "15",
         "--mixer", "below150", "--sensitivity", "high", "--decimation", "16", "--png", "out.png"});
    const DialogAnswers& slow = options.dialogs.at(IDD_SLOWSWEEP);
    // The number stays text exactly as typed; the parser does not convert it or check its range.
    EXPECT_EQ(slow.texts.at(IDC_SLOW_CENTER), "100.5");
    EXPECT_EQ(slow.texts.at(IDC_SLOW_SPAN), "20");
    // Selections are positions counted from 0, not values: in 64, 128, 256, 512, 1024, 2048, 4096
    // the spelling 4096 is item 6. In the same way 15 dB is item 3 of 0, 5, 10, 15 below, and
    // decimation 16 is item 4 of 1, 2, 4, 8, 16.
    EXPECT_EQ(slow.selections.at(IDC_SLOW_FFTSIZE), 6);
    const DialogAnswers& config = options.dialogs.at(IDD_CONFIG);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_ATTEN), 3);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_MIXER), 0);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_SENSITIVITY), 2);
    EXPECT_EQ(config.selections.at(IDC_CONFIG_DECIMATION), 4);
    EXPECT_EQ(options.pngPath, "out.png");
}

// The keys come from the dialogs' lists: a list that gains an item gains a value.
TEST(CliOptions, ListOptionsTakeTheKeysOfTheirDialogsItems) {
    // An empty list marks an option that takes a typed number. An option of the slow sweep that is
    // not in this map makes at() throw, so a new one has to be entered here.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"--atten-db", {"0", "5", "10", "15"}},
        {"--mixer", {"below150", "above150"}},
        {"--sensitivity", {"low", "mid", "high"}},
        {"--decimation", {"1", "2", "4", "8", "16"}},
        {"--fft", {"64", "128", "256", "512", "1024", "2048", "4096"}},
        {"--center-mhz", {}},
        {"--span-khz", {}},
    };
    for (const DialogOption* option : DialogOptionsFor(Measurement::Slow)) {
        EXPECT_EQ(ListSpellings(*option), expected.at(option->name)) << option->name;
    }
    // The fast sweep has a list of its own under the same option name, 16 to 256 instead of 64 to
    // 4096, so it is looked up separately.
    const auto fast = DialogOptionsFor(Measurement::Fast);
    const auto fft = std::find_if(fast.begin(), fast.end(), [](const DialogOption* o) {
        return o->name == std::string("--fft");
    });
    // Fatal, because the iterator is dereferenced on the next line.
    ASSERT_NE(fft, fast.end());
    EXPECT_EQ(ListSpellings(**fft), (std::vector<std::string>{"16", "32", "64", "128", "256"}));
}

// A key names its item on the command line: one that is empty, holds a space or names two items
// of a list would leave an item out of reach.
TEST(CliOptions, EveryListItemHasAKeyOfItsOwn) {
    for (const int dialogId : {IDD_CONFIG, IDD_SLOWSWEEP, IDD_FASTSWEEP, IDD_ZSFREQ}) {
        const DialogTemplate* dialog = FindDialogTemplate(dialogId);
        ASSERT_NE(dialog, nullptr) << dialogId;
        for (const DialogControl& control : dialog->controls) {
            // A fresh set for each control: keys must differ within one list, while two lists may
            // share one, as the slow and fast FFT sizes share 64.
            std::set<std::string> keys;
            for (const ListItem& item : control.items) {
                const std::string key = item.key;
                EXPECT_FALSE(key.empty()) << item.text;
                EXPECT_EQ(key.find(' '), std::string::npos) << key;
                // insert() gives false in second when the key is already in the set, which is how
                // a duplicate is found.
                EXPECT_TRUE(keys.insert(key).second)
                    << "twice in list " << control.id << ": " << key;
            }
        }
    }
}

// --help gives what a run takes when an option is left out: the presets the dialogs open with.
TEST(CliOptions, HelpGivesTheDialogsPresetsAsDefaults) {
    const std::string usage = UsageText();
    // The pieces are matched with their spacing and line ends, so a change of column layout in the
    // usage text fails here too. A leading newline pins an option to the start of its line.
    for (const char* line : {
             "  slow   swept spectrum with the slow sweep     [--center-mhz 315] [--span-khz 100] "
             "[--fft 1024]\n",
             "  fast   swept spectrum with the fast sweep     [--center-mhz 350] [--span-mhz 100] "
             "[--fft 64]\n",
             "[--center-mhz 0] [--mode raw|fm|am]\n",
             "\n  --atten-db 0|5|10|15            attenuator (default 10)\n",
             "\n  --mixer below150|above150       mixer band (default above150)\n",
             "\n  --sensitivity low|mid|high      (default mid)\n",
             "\n  --decimation 1|2|4|8|16         (default 1)\n\nOutput:\n",
             "the plot as a 641 x 481 PNG picture",
         }) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
    // A brace in the finished text would be a placeholder that was never replaced by its preset.
    EXPECT_EQ(usage.find('{'), std::string::npos) << "a field left unfilled";
}

// The name becomes the ending of the test's name, so it must be unique in the suite and hold only
// letters, digits and underscores. The args follow the command "slow", and csv is the expected
// path, "-" standing for standard output.
struct CsvCase {
    const char* name;
    std::vector<std::string> args;
    std::string csv;
};

class CsvDestination : public ::testing::TestWithParam<CsvCase> {};

// A picture is asked for besides the CSV, never instead of it.
TEST_P(CsvDestination, IsStandardOutputUnlessAFileIsNamed) {
    std::vector<std::string> args{"slow"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    EXPECT_EQ(Parsed(args).csvPath, GetParam().csv);
}

// LastWins gives the option twice, once in each form: the later b.csv replaces a.csv without an
// error. Dash shows that naming "-" outright equals leaving the option out.
INSTANTIATE_TEST_SUITE_P(
    Lines, CsvDestination,
    ::testing::Values(CsvCase{"Nothing", {}, "-"}, CsvCase{"Png", {"--png", "a.png"}, "-"},
                      CsvCase{"Pdf", {"--pdf", "a.pdf"}, "-"},
                      CsvCase{"PngAndPdf", {"--png", "a.png", "--pdf=a.pdf"}, "-"},
                      CsvCase{"Csv", {"--csv", "a.csv"}, "a.csv"},
                      CsvCase{"CsvAndPng", {"--png", "a.png", "--csv", "a.csv"}, "a.csv"},
                      CsvCase{"Dash", {"--csv", "-", "--pdf", "a.pdf"}, "-"},
                      CsvCase{"LastWins", {"--csv", "a.csv", "--csv=b.csv"}, "b.csv"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CliOptions, KeepsTheBytesOfEveryArgument) {
    const std::string name = "m\xe4\xdfung-\xff\xfe.csv";  // Latin-1, not valid UTF-8
    const std::string utf8 = "Messung-\xc3\xa4.png";
    // The value after "--pdf" starts with a dash and is still taken as the file's name, since an
    // option that needs a value consumes the next argument whatever it looks like.
    const CliOptions options = Parsed({"iq", "--csv", name, "--png=" + utf8, "--pdf", "-x.pdf"});
    EXPECT_EQ(options.csvPath, name);
    EXPECT_EQ(options.pngPath, utf8);
    EXPECT_EQ(options.pdfPath, "-x.pdf");
}

TEST(CliOptions, OptionsMayComeBeforeTheCommand) {
    // "--yes" takes no value and "--csv" consumes "a.csv", which leaves "tg" as the first free
    // argument and so the command. A parser that took the first argument without a dash would pick
    // "a.csv".
    const CliOptions options = Parsed({"--yes", "--csv", "a.csv", "tg"});
    EXPECT_EQ(options.measurement, Measurement::TrackingGenerator);
    EXPECT_TRUE(options.yes);
    EXPECT_EQ(options.csvPath, "a.csv");
}

TEST(CliOptions, EachCommandAnswersItsOwnDialog) {
    EXPECT_EQ(
        Parsed({"fast", "--center-mhz", "1"}).dialogs.at(IDD_FASTSWEEP).texts.at(IDC_FAST_CENTER),
        "1");
    // 256 is item 4 of the fast list 16, 32, 64, 128, 256; looked up in the slow list it would be
    // item 2.
    EXPECT_EQ(
        Parsed({"fast", "--fft", "256"}).dialogs.at(IDD_FASTSWEEP).selections.at(IDC_FAST_FFTSIZE),
        4);
    const CliOptions iq = Parsed({"iq", "--center-mhz", "315", "--mode", "am"});
    EXPECT_EQ(iq.dialogs.at(IDD_ZSFREQ).texts.at(IDC_ZS_CENTER), "315");
    // The mode has a field of its own in the options and is not looked up among the dialog's
    // answers.
    EXPECT_EQ(iq.iqMode, IQMode::AM);
    const CliOptions tg = Parsed({"tg", "--yes", "--log"});
    EXPECT_TRUE(tg.yes && tg.log);
}

TEST(CliOptions, HelpWinsOverEverythingElseAndThenVersion) {
    // Help is found even after an unknown option or an unknown command, so neither error may end
    // the parse before the remaining arguments have been looked at.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"},
                                                                  {"-h"},
                                                                  {"slow", "--bogus", "--help"},
                                                                  {"nonsense", "-h"},
                                                                  {"--version", "--help"}}) {
        EXPECT_TRUE(std::holds_alternative<HelpRequested>(ParseCommandLine(args)));
    }
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"slow", "--frob", "--version"}, {"nonsense", "--version"}}) {
        EXPECT_TRUE(std::holds_alternative<VersionRequested>(ParseCommandLine(args)))
            << args.back();
    }
    EXPECT_NE(std::string(UsageText()).find("sweepdemo-cli slow"), std::string::npos);
}

// One line that must be refused, with a part of the message it must give. Only the part is
// compared, so the rest of the wording may change.
struct BadLine {
    std::vector<std::string> args;
    const char* messagePart;
};

class BadCommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLine, IsAUsageErrorThatSaysWhat) {
    const ParseResult result = ParseCommandLine(GetParam().args);
    const auto* error = std::get_if<UsageError>(&result);
    // Fatal, since get_if gives null for every outcome but a usage error and the message is read
    // next.
    ASSERT_NE(error, nullptr);
    EXPECT_NE(error->message.find(GetParam().messagePart), std::string::npos) << error->message;
}

// Some rows fix rules that are easy to lose. Each given value is checked, so "--fft 100" is
// refused although a valid "--fft 1024" follows. After "--" an option's name is a plain argument,
// and so is a lone "-". 10001 packets is one past the limit of 10000. "nan" does parse as a number
// in the C library, so a duration needs its own check against it. An option that belongs to
// another command is told apart from an unknown one.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLine,
    ::testing::Values(
        BadLine{{}, "no command"}, BadLine{{"sweep"}, "unknown command 'sweep'"},
        BadLine{{"slow", "--bogus", "1"}, "unknown option '--bogus'"},
        BadLine{{"slow", "-x"}, "unknown option '-x'"},
        BadLine{{"slow", "extra"}, "unexpected argument 'extra'"},
        BadLine{{"--csv", "a.csv"}, "no command"},
        BadLine{{"slow", "--span-mhz", "1"}, "'slow' takes no option '--span-mhz'"},
        BadLine{{"tg", "--center-mhz", "1"}, "--center-mhz"},
        BadLine{{"slow", "--tg-atten-db", "10"}, "'slow' takes no option '--tg-atten-db'"},
        BadLine{{"slow", "--fft", "100"}, "--fft must be one of 64, 128"},
        BadLine{{"fast", "--fft", "1024"}, "--fft must be one of 16"},
        BadLine{{"iq", "--mode", "pm"}, "--mode must be one of raw, fm, am"},
        BadLine{{"slow", "--atten-db", "7"}, "--atten-db must be one of 0, 5"},
        BadLine{{"slow", "--fft", "100", "--fft", "1024"}, "not '100'"},
        BadLine{{"slow", "--center-mhz"}, "Missing value after '--center-mhz'"},
        BadLine{{"tg", "--yes=1"}, "Unexpected value after '--yes'"},
        BadLine{{"slow", "--", "--csv"}, "unexpected argument '--csv'"},
        BadLine{{"slow", "-"}, "unexpected argument '-'"},
        BadLine{{"iq", "--repeat", "3"}, "'iq' takes no option '--repeat'"},
        BadLine{{"iq", "--max-hold"}, "'iq' takes no option '--max-hold'"},
        BadLine{{"slow", "--sigmf", "x"}, "'slow' takes no option '--sigmf'"},
        BadLine{{"slow", "--repeat", "-1"}, "--repeat takes a whole number of at least 0"},
        BadLine{{"slow", "--repeat", "2.5"}, "not '2.5'"},
        BadLine{{"slow", "--average", "0"}, "--average takes a whole number of at least 1"},
        BadLine{{"slow", "--interval", "-1"}, "--interval takes a number of seconds"},
        BadLine{{"slow", "--duration", "nan"}, "--duration takes a number of seconds"},
        BadLine{{"slow", "--max-hold"}, "--max-hold needs --repeat"},
        BadLine{{"fast", "--waterfall", "w.png"}, "--waterfall needs --repeat"},
        BadLine{{"iq", "--packets", "3"}, "--packets needs --sigmf"},
        BadLine{{"iq", "--packets", "0", "--sigmf", "b"},
                "--packets takes a whole number of at least 1"},
        BadLine{{"iq", "--packets", "10001", "--sigmf", "b"}, "--packets takes at most 10000"},
        BadLine{{"slow", "--packets", "2"}, "'slow' takes no option '--packets'"},
        BadLine{{"iq", "--sigmf-datatype", "cu8"},
                "--sigmf-datatype must be one of cf32_le, ci32_le"},
        BadLine{{"slow", "--chart", "c.jpg"}, "--chart FILE must end in .png, .pdf or .svg"},
        BadLine{{"slow", "--chart", "png"}, "--chart FILE must end in"},
        BadLine{{"waterfall"}, "'waterfall' needs a log to draw"},
        BadLine{{"waterfall", "a.csv"}, "'waterfall' needs --png FILE"},
        BadLine{{"waterfall", "a.csv", "b.csv", "--png", "w.png"}, "unexpected argument 'b.csv'"},
        BadLine{{"waterfall", "a.csv", "--svg", "w.svg"}, "'waterfall' takes no option '--svg'"},
        BadLine{{"chart", "a.csv"}, "'chart' needs --png, --pdf or --svg FILE"},
        BadLine{{"chart", "a.csv", "--png", "c.png", "--fft", "64"},
                "'chart' takes no option '--fft'"},
        BadLine{{"chart", "a.csv", "--png", "c.png", "--from", "yesterday"},
                "--from takes seconds"},
        BadLine{{"slow", "--db", "log.db"}, "--db needs --repeat"},
        BadLine{{"slow", "--repeat", "2", "--append"}, "--append needs --csv FILE or --db FILE"},
        BadLine{{"iq", "--append"}, "'iq' takes no option '--append'"},
        // Of two misuses, the first one given is the one named.
        BadLine{{"slow", "--repeat", "x", "--average", "0"}, "--repeat takes"},
        BadLine{{"slow", "--average", "0", "--repeat", "x"}, "--average takes"},
        BadLine{{"slow", "--interval", "-1", "--fft", "100"}, "--interval takes"}));

TEST(CliOptions, PicturesOfStoredLogsTakeTheLogTheOutputsAndTheWindow) {
    const CliOptions waterfall =
        Parsed({"waterfall", "band.db", "--png", "w.png", "--from", "60", "--to", "2027-01-03T11"});
    EXPECT_EQ(waterfall.storedPicture, StoredPicture::Waterfall);
    EXPECT_EQ(waterfall.storedLogPath, "band.db");
    EXPECT_EQ(waterfall.pngPath, "w.png");
    // A plain number in the window is elapsed seconds, while a date and time goes to utc as the
    // text given, here cut off at the hour.
    EXPECT_EQ(waterfall.window.from->elapsedSeconds, 60.0);
    EXPECT_EQ(waterfall.window.to->utc, "2027-01-03T11");
    const CliOptions chart = Parsed({"chart", "band.csv", "--svg", "c.svg", "--pdf", "c.pdf"});
    EXPECT_EQ(chart.storedPicture, StoredPicture::Chart);
    EXPECT_EQ(chart.svgPath, "c.svg");
    EXPECT_EQ(chart.pdfPath, "c.pdf");
    EXPECT_FALSE(chart.pngPath);
    // The ending chooses the format whatever its case. In the next line only the ending of the
    // last path component counts: "dir.png/c.pdf" is a PDF.
    EXPECT_EQ(Parsed({"slow", "--chart", "c.SVG"}).chartFormat, ChartFormat::Svg);
    EXPECT_EQ(Parsed({"tg", "--chart", "dir.png/c.pdf"}).chartFormat, ChartFormat::Pdf);
    const CliOptions iq = Parsed({"iq", "--packets", "5", "--sigmf", "b"});
    EXPECT_EQ(iq.packets, 5);
    EXPECT_EQ(iq.sigmfDatatype, SigMFDatatype::Cf32);
    // The sample type is accepted without "--sigmf", unlike "--packets", which is refused without
    // it.
    EXPECT_EQ(Parsed({"iq", "--sigmf-datatype", "ci32_le"}).sigmfDatatype, SigMFDatatype::Ci32);
}

TEST(CliOptions, AnyOfRepeatIntervalOrDurationLogsTheSweeps) {
    // Averaging by itself does not start a log.
    EXPECT_FALSE(Parsed({"slow", "--average", "4"}).Logging());
    // Zero counts as given, so Logging() has to ask whether the option is present and not whether
    // its number is above zero.
    EXPECT_TRUE(Parsed({"slow", "--repeat", "0"}).Logging());
    EXPECT_TRUE(Parsed({"slow", "--interval", "2"}).Logging());
    // No "--repeat" here, yet "--max-hold" and "--waterfall" are accepted: "--duration" makes the
    // run a log, which is what they need, even though their error message names "--repeat".
    const CliOptions options = Parsed(
        {"fast", "--duration", "60", "--average", "3", "--max-hold", "--waterfall", "w.png"});
    EXPECT_TRUE(options.Logging());
    EXPECT_EQ(options.durationSeconds, 60.0);
    EXPECT_EQ(options.average, 3);
    EXPECT_TRUE(options.maxHold);
    EXPECT_FALSE(options.minHold);
    EXPECT_EQ(options.waterfallPath, "w.png");
    EXPECT_EQ(Parsed({"iq", "--sigmf", "base"}).sigmfBase, "base");
    // "--db" needs a logging run and "--append" needs a file to add to, so this is a full valid
    // combination; the last check shows that appending must be asked for.
    const CliOptions logged = Parsed({"slow", "--repeat", "0", "--db", "log.db", "--append"});
    EXPECT_EQ(logged.dbPath, "log.db");
    EXPECT_TRUE(logged.append);
    EXPECT_FALSE(Parsed({"slow", "--repeat", "0", "--db", "log.db"}).append);
}

}  // namespace
