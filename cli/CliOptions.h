// The command line of sweepdemo-cli: which measurement, the answers to its dialogs, and where the
// trace goes.
#ifndef SWEEPDEMO_CLI_CLIOPTIONS_H
#define SWEEPDEMO_CLI_CLIOPTIONS_H

#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "DialogSettings.h"
#include "Pictures.h"
#include "SigMFRecording.h"
#include "StoredLog.h"

enum class Measurement { Slow, Fast, TrackingGenerator, IQ };
enum class IQMode { Raw, FM, AM };

// The dialog options that apply to a measurement, in the order the settings are described.
std::vector<const DialogOption*> DialogOptionsFor(Measurement measurement);

// What the user answers in one dialog: typed texts of edit fields and chosen list indexes, by
// control id. Controls not named keep the dialog's presets.
struct DialogAnswers {
    std::map<int, std::string> texts;
    std::map<int, int> selections;
    std::map<int, std::string> optionOfControl;  // which option answered a control
};

// waterfall LOG and chart LOG draw a stored log; nothing is measured.
enum class StoredPicture { None, Waterfall, Chart };

// The most packets one recording takes: each is held until the pair is written.
constexpr int kMostPackets = 10000;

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
    std::optional<std::string> dbPath;  // the series in an SQLite database too
    bool append = false;                // continue the logs at --csv FILE and --db FILE
    // iq: the whole packet as a SigMF recording, BASE.sigmf-data and BASE.sigmf-meta.
    std::optional<std::string> sigmfBase;
    SigMFDatatype sigmfDatatype = SigMFDatatype::Cf32;
    int packets = 1;  // iq --packets: packets in the recording
    // --chart: the trace (a series' last sweep with its max hold) as a labelled chart.
    std::optional<std::string> chartPath;
    ChartFormat chartFormat = ChartFormat::Png;

    StoredPicture storedPicture = StoredPicture::None;
    std::string storedLogPath;
    std::optional<std::string> svgPath;
    TimeWindow window;  // --from, --to: the sweeps of a stored log drawn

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
