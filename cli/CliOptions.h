// The command line of sweepdemo-cli: which measurement, the answers to its dialogs, and where the
// trace goes.
#ifndef SWEEPDEMO_CLI_CLIOPTIONS_H
#define SWEEPDEMO_CLI_CLIOPTIONS_H

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

enum class Measurement { Slow, Fast, TrackingGenerator, IQ };
enum class IQMode { Raw, FM, AM };

// One option that answers a dialog control: typed into an edit field, or one of a list's items
// by its key (the key's position is the item's index).
struct DialogOption {
    const char* name;  // "--center-mhz"
    int templateId;
    int controlId;
    const char* what = "";  // what --help says a front-end option sets, before its default
};

// The keys of the option's list items ("below150" for "< 150 MHz"), in the list's order, as its
// dialog template holds them; empty for an edit field.
std::vector<std::string> ListSpellings(const DialogOption& option);

// The dialog options that apply to a measurement, in the order the settings are described.
std::vector<const DialogOption*> DialogOptionsFor(Measurement measurement);

// What the user answers in one dialog: typed texts of edit fields and chosen list indexes, by
// control id. Controls not named keep the dialog's presets.
struct DialogAnswers {
    std::map<int, std::string> texts;
    std::map<int, int> selections;
    std::map<int, std::string> optionOfControl;  // which option answered a control
};

struct CliOptions {
    Measurement measurement = Measurement::Slow;
    std::string command;  // as typed: slow, fast, tg, iq
    IQMode iqMode = IQMode::Raw;
    std::map<int, DialogAnswers> dialogs;  // by template id
    bool yes = false;
    bool log = false;
    std::string csvPath = "-";  // "-" is standard output
    std::optional<std::string> pngPath;
    std::optional<std::string> pdfPath;

    // A logged series (slow, fast, tg): --repeat N (0: until interrupted or the duration is up),
    // --interval between sweep starts, --duration of the whole run. Any of the three logs.
    std::optional<int> repeat;
    double intervalSeconds = 0.0;
    std::optional<double> durationSeconds;
    int average = 1;  // sweeps power-averaged into each trace written
    bool maxHold = false;
    bool minHold = false;
    std::optional<std::string> waterfallPath;
    // iq: the whole packet as a SigMF recording, BASE.sigmf-data and BASE.sigmf-meta.
    std::optional<std::string> sigmfBase;

    // True when the sweeps are logged, one timestamped row per point and sweep.
    bool Logging() const { return repeat || durationSeconds || intervalSeconds > 0.0; }
};

struct HelpRequested {};
struct VersionRequested {};
struct UsageError {
    std::string message;
};

using ParseResult = std::variant<CliOptions, HelpRequested, VersionRequested, UsageError>;

// The arguments after the program's name, byte for byte as the system passed them: a file name
// reaches the file system unchanged, whatever its encoding. --help wins over everything, then
// --version.
ParseResult ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints.
const char* UsageText();

#endif
