/*
 * Turns the command line into a CliOptions, or into a usage error or a request for help or the
 * version, and composes the help text. ParseCommandLine scans the arguments once against the
 * options of all commands together, then finds the command and applies the scanned options to it
 * in order; rules on combinations come last, when the order of the options no longer matters. The
 * two commands that draw a stored log branch off to a parser of their own. The dialogs' option
 * tables feed the help, the scan and the recording of answers alike, so a change to a table shows
 * in all three.
 */
#include "CliOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>
#include <span>
#include <string_view>

#include "ArgumentScan.h"
#include "DialogPresets.h"
#include "NumberText.h"
#include "TraceGeometry.h"
#include "resource.h"

namespace {

// --help. Each {field} is filled in by ComposeUsage from the dialogs and the view, so that the
// defaults and sizes it gives are the program's own.
constexpr const char* kUsage =
    R"usage(Usage: sweepdemo-cli COMMAND [OPTIONS]

Takes one measurement with the RV80 analyzer (or the simulated one that libxemba.so.1 provides
by default), or logs a series of sweeps: initializes it, configures it, runs COMMAND, writes the
trace, and closes it.

Commands:
  slow   swept spectrum with the slow sweep     {slow}
  fast   swept spectrum with the fast sweep     {fast}
  tg     tracking generator sweep, 1 to 1000 MHz, device minus thru   {tg} [--yes]
  iq     one I/Q packet, raw, FM- or AM-demodulated   {iq} [--mode raw|fm|am]
  waterfall LOG --png FILE [--from T] [--to T]
         a stored log (CSV or --db database) drawn as a waterfall; nothing is measured
  chart FILE --png|--pdf|--svg OUT [--from T] [--to T]
         a stored trace drawn as a labelled chart; of a log, its last sweep and max hold
  serve  the analyzer as a SCPI instrument on TCP until SIGINT or SIGTERM
         [--listen HOST:PORT] (default 127.0.0.1:5025; port 0 picks a free one)

Front end (all commands):
{front end}
Output:
  --csv FILE|-      the trace as CSV to FILE (default, and with -: standard output)
  --png FILE        the plot as a {picture size} PNG picture, the frame box's edges included
  --pdf FILE        the plot as a PDF page of the same size
  --chart FILE      the trace as a labelled chart (a series: its last sweep and max hold); PNG,
                    PDF or SVG by FILE's ending: .png, .pdf, .svg
  --sigmf BASE      iq: the whole packet of 4096 samples as a SigMF recording, BASE.sigmf-data
                    (interleaved I/Q) and BASE.sigmf-meta (JSON), replaced together
  --sigmf-datatype cf32_le|ci32_le
                    iq: 32-bit floats, the library's integers / 2^31 (default), or the integers
  --packets N       iq: N packets in the recording, one capture each (needs --sigmf)

Stored logs (waterfall, chart):
  --from T, --to T  only the sweeps from or to T: seconds elapsed in the run (90), or a UTC
                    time as the log writes it, whole or cut short (2027-01-03T10:48)

Logging (slow, fast, tg):
  --repeat N        take N sweeps (0: until interrupted or --duration is up)
  --interval S      seconds from one sweep's start to the next (default 0: back to back)
  --duration S      start no sweep after S seconds
  --average N       power-average N sweeps (in linear units) into each trace written
  --max-hold        with logging, a column holding each point's highest level so far
  --min-hold        with logging, a column holding each point's lowest level so far
  --waterfall FILE  with logging, the sweeps as a PNG heatmap: frequency across, time down
  --db FILE         with logging, the sweeps in an SQLite database too (tables run and sweep)
  --append          continue the log at --csv FILE and --db FILE, of the same command and
                    settings, instead of replacing it
  --log             print the result line of each library call to standard error
  --yes             do not wait for Enter at the tracking generator's prompts
  -h, --help        show this help
  --version         show the version and the instrument library in use

Prompts, progress and messages go to standard error, so standard output holds the CSV alone:
five comment lines starting with # (the command, the instrument library that measured, marked
"(simulated analyzer)" for the simulator, the settings, the library's result line and the
number of points), a header line, then one row per point. For slow and fast the first
column is the frequency of point k of N, start + k * (stop - start) / (N - 1), where start and
stop are center -/+ span/2; for tg it is (k + 2) MHz; for iq it is the sample's time in seconds.
iq --mode raw writes time_s,i,q: one row per sample of the window shown. The window opens and
prints these files as its own (sweepdemo FILE, sweepdemo /pt FILE page.pdf), and its File, Save
As writes the same CSV.
iq --mode fm writes the negative of the frequency offset in Hz: a carrier above the center
reads negative, as each point is the earlier sample's phase minus the later one's (most SDR
tools show the opposite sign).

A logged run writes a further comment line with the number of sweeps asked for, then
timestamp_utc,elapsed_s,frequency_hz,level_dbm (level_db for tg) and one row per point and
sweep, the sweep's start in ISO 8601 UTC to the millisecond; --max-hold and --min-hold add their
column to every row. Each sweep is written as it completes, whole, and a file is synced to disk
at least once a second, so that a crash loses at most the sweep under way; a file already there
is replaced once the first sweep is written. Frequencies and times are written in fixed
notation (whole hertz where whole), levels in the shortest form that reads back the same.
SIGINT, SIGTERM or SIGHUP ends the run after the call under way, with every completed sweep
written, and exit status 128 + the signal. A refused sweep ends it with status 1 after the
sweeps before it are written. Initialize, Configure and Close run once per run.

Every output path is checked before anything is measured: one that cannot be written (no such
folder, a directory, /dev/full, a pipe without a reader, two outputs naming one file) ends the
run with exit status 2. Values are checked as the program's dialogs check them: a refused
value ends with the dialog's message and exit status 2, and nothing is written. Exit status 1 means the measurement or an
output file failed.

The simulated analyzer takes 2 s to initialize, as a real one takes its time; set
XEMBA_SIM_INIT_TIME_S=0 in the environment to skip that wait (a real instrument ignores it).
Its resolution bandwidth (-3 dB) is 4.47 bins of the sample rate over --fft: 2.12 kHz for slow
at --fft 1024 (486111.1111 samples/s), 787 kHz for fast at --fft 64 (11.25 MS/s).

Examples:
  sweepdemo-cli slow --center-mhz 315 --span-khz 200 --png carrier.png > carrier.csv
  sweepdemo-cli fast --center-mhz 2200 --span-mhz 4400 --fft 256 --csv wideband.csv
  sweepdemo-cli tg --yes --pdf response.pdf --csv response.csv
  XEMBA_SIM_INIT_TIME_S=0 sweepdemo-cli iq --center-mhz 315 --mode fm --decimation 4 > fm.csv
  sweepdemo-cli fast --duration 60 --interval 1 --csv band.csv --waterfall band.png
  sweepdemo-cli fast --interval 1 --db band.db --csv /dev/null --append
  sweepdemo-cli iq --center-mhz 315 --sigmf capture
  sweepdemo-cli iq --packets 10 --sigmf-datatype ci32_le --sigmf capture
  sweepdemo-cli waterfall band.csv --png band.png --from 2027-01-03T10:00 --to 2027-01-03T11
  sweepdemo-cli chart band.db --svg last-sweep.svg
)usage";

// The commands that measure. The two that draw a stored log are absent because ParseCommandLine
// handles them before it searches this table.
const std::array<std::pair<const char*, Measurement>, 4> kCommands = {{
    {"slow", Measurement::Slow},
    {"fast", Measurement::Fast},
    {"tg", Measurement::TrackingGenerator},
    {"iq", Measurement::IQ},
}};

// The separator goes in front of an item once some text is there, so three items a, b, c with "|"
// give "a|b|c", with nothing at either end. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& spellings, const char* separator) {
    std::string text;
    for (const std::string& s : spellings) text += (text.empty() ? "" : separator) + s;
    return text;
}

// "[--center-mhz 315] [--span-khz 100] [--fft 1024]": a command's own options with its dialog's
// presets.
std::string PresetOptions(std::span<const DialogOption> options) {
    std::string text;
    for (const DialogOption& option : options) {
        // The space is added only between two options, so that the result can stand in the middle
        // of a usage line without a stray blank.
        if (!text.empty()) text += ' ';
        text += std::string("[") + option.name + ' ' + PresetAnswer(option) + ']';
    }
    return text;
}

// One line for each front-end option: its items' keys, what it sets and its preset.
std::string FrontEndLines() {
    constexpr size_t kDescriptionColumn = 34;
    std::string text;
    for (const DialogOption& option : DialogOptionsOf(IDD_CONFIG)) {
        std::string line =
            std::string("  ") + option.name + ' ' + Joined(ListSpellings(option), "|");
        // Pads the line so that the descriptions align: one of 20 characters grows to 34. One of
        // 40 grows to 41, because the size plus one wins in the maximum and keeps at least one
        // space before the description.
        line.resize(std::max(line.size() + 1, kDescriptionColumn), ' ');
        // Nothing is inserted between the description and the bracket, so any space there has to
        // come from the table's text.
        text += line + option.what + "(default " + PresetAnswer(option) + ")\n";
    }
    return text;
}

std::string ComposeUsage() {
    std::string text = kUsage;
    // The values are computed before the first replacement. Each key must match its braces in
    // kUsage to the letter, inner space included.
    const std::pair<std::string_view, std::string> fields[] = {
        {"{slow}", PresetOptions(DialogOptionsOf(IDD_SLOWSWEEP))},
        {"{fast}", PresetOptions(DialogOptionsOf(IDD_FASTSWEEP))},
        {"{iq}", PresetOptions(DialogOptionsOf(IDD_ZSFREQ))},
        {"{tg}", PresetOptions(DialogOptionsOf(IDD_TGLEVEL))},
        {"{front end}", FrontEndLines()},
        {"{picture size}",
         std::to_string(plot::kDrawnWidth) + " x " + std::to_string(plot::kDrawnHeight)},
    };
    for (const auto& [field, value] : fields) {
        // Only the first occurrence of a field is filled in, so a field used twice in kUsage would
        // stay visible the second time. One that is not found is passed over without an error.
        const size_t at = text.find(field);
        if (at != std::string::npos) text.replace(at, field.size(), value);
    }
    return text;
}

// Records the option's answer; the error for a list value that is not one of its spellings.
std::optional<std::string> Answer(CliOptions& options, const DialogOption& option,
                                  const std::string& value) {
    // The subscript creates the dialog's entry at its first option, and later options of the same
    // dialog add to it. Repeating an option overwrites its earlier answer.
    DialogAnswers& answers = options.dialogs[option.templateId];
    // Keeps the option's name under the control it answers. It is noted before the value is
    // checked, so it is there for a refused value too.
    answers.optionOfControl[option.controlId] = option.name;
    const std::vector<std::string> spellings = ListSpellings(option);
    // An option without spellings is a free text field. Its value is stored as typed, with no
    // check here of whether it is a number or in range.
    if (spellings.empty()) {
        answers.texts[option.controlId] = value;
        return std::nullopt;
    }
    // The answer to a list is the position of the matching spelling, counted from 0: the second
    // spelling gives selection 1. The comparison is exact, so a different case or an abbreviation
    // is refused, and so is an empty value unless the list has an empty spelling.
    for (size_t i = 0; i < spellings.size(); ++i) {
        if (value == spellings[i]) {
            answers.selections[option.controlId] = static_cast<int>(i);
            return std::nullopt;
        }
    }
    return std::string(option.name) + " must be one of " + Joined(spellings, ", ") + ", not '" +
           value + "'";
}

// The tracking generator counts as a sweep here. The result decides whether a command may take the
// logging options, the holds and --append.
bool Sweeps(Measurement measurement) {
    return measurement != Measurement::IQ;
}

// A whole number of at least `least`, or the error naming the option.
std::optional<std::string> WholeNumber(const std::string& name, const std::string& value, int least,
                                       int& number) {
    // Accepts digits with an optional minus and nothing around them: "5" passes, while "5s" stops
    // before the end, and "+5" and " 5" do not parse at all. A value too large for an int comes
    // back as an error code. The number is written as soon as it parses, so "0" with a least of 1
    // is refused although `number` already holds 0; callers must look at the error first.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec == std::errc() && end == value.data() + value.size() && number >= least) {
        return std::nullopt;
    }
    return name + " takes a whole number of at least " + std::to_string(least) + ", not '" + value +
           "'";
}

std::optional<std::string> Seconds(const std::string& name, const std::string& value,
                                   double& seconds) {
    const std::optional<double> parsed = ParseDouble(value);
    // Zero is allowed, 1e9 is not. Both comparisons are false for a NaN and the upper one is false
    // for infinity, so neither gets through even if the text parses as one. `seconds` keeps its
    // old value on a refusal.
    if (parsed && *parsed >= 0.0 && *parsed < 1e9) {
        seconds = *parsed;
        return std::nullopt;
    }
    return name + " takes a number of seconds, not '" + value + "'";
}

// Applies an option of a logged series; false if it is none.
bool ApplyLogging(CliOptions& options, const std::string& name, const std::string& value,
                  std::optional<std::string>& error) {
    // The return value tells only whether the name belongs to a series. A recognised option with a
    // bad value still returns true and leaves its reason in `error`, which the caller has to check
    // separately.
    if (name == "--repeat") {
        int repeat = 0;
        error = WholeNumber(name, value, 0, repeat);
        // Assigned even when the number was refused. The error then ends the parse in ApplyAll,
        // and the half-filled options are never returned.
        options.repeat = repeat;
    } else if (name == "--average") {
        error = WholeNumber(name, value, 1, options.average);
    } else if (name == "--interval") {
        error = Seconds(name, value, options.intervalSeconds);
    } else if (name == "--duration") {
        double duration = 0.0;
        error = Seconds(name, value, duration);
        options.durationSeconds = duration;
    } else if (name == "--waterfall") {
        options.waterfallPath = value;
    } else if (name == "--db") {
        options.dbPath = value;
    } else {
        return false;
    }
    return true;
}

// The format a --chart file's ending names; the error for any other ending.
std::optional<std::string> ChartFile(const std::string& path, ChartFormat& format) {
    // Searching for the last dot or slash together keeps a dot in a folder's name from counting as
    // the ending: "out.d/band" finds the slash and has no ending, while "out.d/band.PNG" finds the
    // dot and becomes ".png" below.
    const size_t dot = path.find_last_of("./");
    std::string ending = dot == std::string::npos || path[dot] != '.' ? "" : path.substr(dot);
    // The cast to unsigned char is required, since tolower is undefined for a negative char, which
    // a byte of a non-ASCII file name can be.
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& [name, named] :
         {std::pair{".png", ChartFormat::Png}, std::pair{".pdf", ChartFormat::Pdf},
          std::pair{".svg", ChartFormat::Svg}}) {
        if (ending == name) {
            format = named;
            return std::nullopt;
        }
    }
    return "--chart FILE must end in .png, .pdf or .svg, not '" + path + "'";
}

// Applies an option with a value; false if the command takes no such option.
bool Apply(CliOptions& options, const std::string& name, const std::string& value,
           std::optional<std::string>& error) {
    // The logging options are tried only for commands that sweep. For iq they match nothing
    // further down either, so the function returns false and the user reads that 'iq' takes no
    // such option, rather than that the option is unknown.
    if (Sweeps(options.measurement) && ApplyLogging(options, name, value, error)) return true;
    if (name == "--csv") {
        options.csvPath = value;
    } else if (name == "--png") {
        options.pngPath = value;
    } else if (name == "--pdf") {
        options.pdfPath = value;
    } else if (name == "--chart") {
        error = ChartFile(value, options.chartFormat);
        options.chartPath = value;
    } else if (name == "--sigmf" && options.measurement == Measurement::IQ) {
        options.sigmfBase = value;
    } else if (name == "--sigmf-datatype" && options.measurement == Measurement::IQ) {
        if (value == "cf32_le" || value == "ci32_le") {
            options.sigmfDatatype = value == "ci32_le" ? SigMFDatatype::Ci32 : SigMFDatatype::Cf32;
        } else {
            error = "--sigmf-datatype must be one of cf32_le, ci32_le, not '" + value + "'";
        }
    } else if (name == "--packets" && options.measurement == Measurement::IQ) {
        error = WholeNumber(name, value, 1, options.packets);
        // The upper limit is tested only after WholeNumber has passed the value, so its message
        // for a malformed or too small number is not replaced.
        if (!error && options.packets > kMostPackets) {
            error = "--packets takes at most " + std::to_string(kMostPackets) + ", not " + value;
        }
    } else if (name == "--mode" && options.measurement == Measurement::IQ) {
        if (value == "raw") {
            options.iqMode = IQMode::Raw;
        } else if (value == "fm") {
            options.iqMode = IQMode::FM;
        } else if (value == "am") {
            options.iqMode = IQMode::AM;
        } else {
            error = "--mode must be one of raw, fm, am, not '" + value + "'";
        }
    } else {
        // What is left can only be an option of the command's own dialog or of the front end. An
        // option of another command's dialog is not in this list and ends in the false below.
        for (const DialogOption* option : DialogOptionsFor(options.measurement)) {
            if (name == option->name) {
                error = Answer(options, *option, value);
                return true;
            }
        }
        return false;
    }
    return true;
}

// Every option of any command: which command takes which is checked after scanning, so that a
// wrong one is named as the command's.
const std::set<std::string> kFlags = {"--help",     "--version",  "--yes",   "--log",
                                      "--max-hold", "--min-hold", "--append"};

// The names the scan must know to take a value. A new option with a value has to be added here as
// well as where it is applied, unless it comes from a dialog's table; otherwise the parse stops at
// "unknown option" before a command sees it.
std::set<std::string> ValueOptionNames() {
    std::set<std::string> names = {"--csv",
                                   "--png",
                                   "--pdf",
                                   "--mode",
                                   "--sigmf",
                                   "--repeat",
                                   "--interval",
                                   "--duration",
                                   "--average",
                                   "--waterfall",
                                   "--chart",
                                   "--packets",
                                   "--sigmf-datatype",
                                   "--svg",
                                   "--from",
                                   "--to",
                                   "--db"};
    // The front-end options come back with each of the four measurements; the set keeps one of
    // each.
    for (const Measurement measurement :
         {Measurement::Slow, Measurement::Fast, Measurement::IQ, Measurement::TrackingGenerator}) {
        for (const DialogOption* option : DialogOptionsFor(measurement)) names.insert(option->name);
    }
    return names;
}

// Holds a message on every call, so ParseStoredPicture may dereference it unchecked. The optional
// type lets ApplyAll return it directly.
std::optional<std::string> TakesNo(const CliOptions& options, const std::string& name) {
    return "'" + options.command + "' takes no option '" + name + "'";
}

// Applies the options in the order given, each occurrence with its own value, so that a bad one
// is refused even when a later one would be good; the first error.
std::optional<std::string> ApplyAll(const ScannedArguments& scanned, CliOptions& options) {
    for (const auto& [name, value] : scanned.options) {
        // Accepted for each measuring command, even one that has no prompts to skip.
        if (name == "--yes" || name == "--log") {
            (name == "--yes" ? options.yes : options.log) = true;
        } else if (name == "--max-hold" || name == "--min-hold" || name == "--append") {
            if (!Sweeps(options.measurement)) return TakesNo(options, name);
            (name == "--max-hold"   ? options.maxHold
             : name == "--min-hold" ? options.minHold
                                    : options.append) = true;
        } else if (value) {
            // An entry with no value that is none of the flags above is passed over. The remaining
            // flags, --help and --version, have already ended the parse before this function is
            // called.
            std::optional<std::string> error;
            // The return value comes first: false means the command does not have the option,
            // while true with an error set means that it has it but refuses the value.
            if (!Apply(options, name, *value, error)) return TakesNo(options, name);
            if (error) return error;
        }
    }
    return std::nullopt;
}

// Holds and the waterfall are of a series.
std::optional<std::string> SeriesOnly(const CliOptions& options) {
    if (options.Logging()) return std::nullopt;
    // The list's order decides which option is named, not the order typed: "slow --db a.db
    // --max-hold" complains of --max-hold. --average is left out because it also works on a single
    // trace.
    for (const auto& [asked, option] :
         {std::pair{options.maxHold, "--max-hold"}, std::pair{options.minHold, "--min-hold"},
          std::pair{options.waterfallPath.has_value(), "--waterfall"},
          std::pair{options.dbPath.has_value(), "--db"}, std::pair{options.append, "--append"}}) {
        if (asked) return std::string(option) + " needs --repeat, --interval or --duration";
    }
    return std::nullopt;
}

// --packets is of a recording.
std::optional<std::string> RecordingOnly(const CliOptions& options) {
    // An explicit "--packets 1" passes without --sigmf, since it asks for no more than the single
    // packet.
    if (options.packets > 1 && !options.sigmfBase) return "--packets needs --sigmf";
    return std::nullopt;
}

// waterfall LOG and chart LOG: the log, where the picture goes and which of its sweeps.
ParseResult ParseStoredPicture(const ScannedArguments& scanned, const std::string& command) {
    // These options do not go through ApplyAll. The loop below has its own short list, and
    // anything outside it, such as --csv or --yes, is refused as not taken by the command.
    CliOptions options;
    options.command = command;
    options.storedPicture =
        command == "waterfall" ? StoredPicture::Waterfall : StoredPicture::Chart;
    // The first positional argument is the command itself, so exactly two are right: the command
    // and the log.
    if (scanned.positional.size() < 2) return UsageError{"'" + command + "' needs a log to draw"};
    if (scanned.positional.size() > 2) {
        return UsageError{"unexpected argument '" + scanned.positional[2] + "'"};
    }
    options.storedLogPath = scanned.positional[1];
    const bool chart = options.storedPicture == StoredPicture::Chart;
    for (const auto& [name, value] : scanned.options) {
        if (name == "--png" && value) {
            options.pngPath = value;
        } else if (chart && name == "--pdf" && value) {
            options.pdfPath = value;
        } else if (chart && name == "--svg" && value) {
            options.svgPath = value;
        } else if ((name == "--from" || name == "--to") && value) {
            // Each bound is parsed as it is met, so a bad --from is refused even if a good one
            // follows. Of several good ones the last stands.
            const std::optional<TimeBound> bound = ParseTimeBound(*value);
            if (!bound) {
                return UsageError{name + " takes seconds elapsed or a UTC time such as " +
                                  "2027-01-03T10:48:08, not '" + *value + "'"};
            }
            (name == "--from" ? options.window.from : options.window.to) = bound;
        } else {
            return UsageError{*TakesNo(options, name)};
        }
    }
    // Without an output there would be nothing to draw. A waterfall has the one format, whereas a
    // chart needs at least one of three and may be given several at once.
    if (!chart && !options.pngPath) return UsageError{"'waterfall' needs --png FILE"};
    if (chart && !options.pngPath && !options.pdfPath && !options.svgPath) {
        return UsageError{"'chart' needs --png, --pdf or --svg FILE"};
    }
    return options;
}

}  // namespace

const char* UsageText() {
    // Composed at the first call and kept until the program ends, so the returned pointer stays
    // valid and callers must not free it.
    static const std::string text = ComposeUsage();
    return text.c_str();
}

std::vector<const DialogOption*> DialogOptionsFor(Measurement measurement) {
    // The result points into the dialogs' tables rather than copying them, so it is valid only as
    // long as they are. The command's own options precede the front end's, and Apply takes the
    // first match should a name occur in both.
    std::vector<const DialogOption*> options;
    const auto add = [&](const auto& table) {
        for (const DialogOption& option : table) options.push_back(&option);
    };
    if (measurement == Measurement::Slow) add(DialogOptionsOf(IDD_SLOWSWEEP));
    if (measurement == Measurement::Fast) add(DialogOptionsOf(IDD_FASTSWEEP));
    if (measurement == Measurement::IQ) add(DialogOptionsOf(IDD_ZSFREQ));
    if (measurement == Measurement::TrackingGenerator) add(DialogOptionsOf(IDD_TGLEVEL));
    add(DialogOptionsOf(IDD_CONFIG));
    return options;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    // The scan runs before the command is known, which is why it is given the options of all
    // commands. One that belongs to another command is caught later, with a message that names the
    // command.
    const ScannedArguments scanned = ScanArguments(args, kFlags, ValueOptionNames());
    const auto given = [&](const char* flag) {
        return std::any_of(scanned.options.begin(), scanned.options.end(),
                           [&](const auto& option) { return option.first == flag; });
    };
    // Help and then the version win over any mistake elsewhere on the line, so "--help" next to an
    // unknown option still shows the help.
    if (given("--help")) return HelpRequested{};
    if (given("--version")) return VersionRequested{};
    // An unknown option is reported ahead of the scan's own error, and only the first one is
    // named.
    if (!scanned.unknown.empty()) {
        return UsageError{"unknown option '" + scanned.unknown.front() + "'"};
    }
    if (scanned.error) return UsageError{*scanned.error};

    if (scanned.positional.empty()) return UsageError{"no command given"};
    const std::string& name = scanned.positional.front();
    // Has to come before the search in kCommands, which would reject both names as unknown
    // commands.
    if (name == "waterfall" || name == "chart") return ParseStoredPicture(scanned, name);
    const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                      [&](const auto& c) { return name == c.first; });
    if (command == kCommands.end()) return UsageError{"unknown command '" + name + "'"};
    if (scanned.positional.size() > 1) {
        return UsageError{"unexpected argument '" + scanned.positional[1] + "'"};
    }
    CliOptions options;
    options.command = command->first;
    options.measurement = command->second;
    // The options are applied before the combinations are judged, so "--max-hold --repeat 5" and
    // "--repeat 5 --max-hold" are treated alike.
    if (auto error = ApplyAll(scanned, options)) return UsageError{*error};
    if (auto error = SeriesOnly(options)) return UsageError{*error};
    if (auto error = RecordingOnly(options)) return UsageError{*error};
    // Standard output has no earlier log to continue, so --append needs a file or a database. With
    // --db given, the CSV may still go to standard output.
    if (options.append && options.csvPath == "-" && !options.dbPath) {
        return UsageError{"--append needs --csv FILE or --db FILE"};
    }
    return options;
}
