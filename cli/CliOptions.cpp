#include "CliOptions.h"

#include <algorithm>
#include <array>

#include "resource.h"

namespace {

constexpr const char* kUsage =
    R"(Usage: sweepdemo-cli COMMAND [OPTIONS]

Takes one measurement with the RV80 analyzer (or the simulated one that libxemba.so.1 provides
by default): initializes it, configures it, runs COMMAND, and writes the trace.

Commands:
  slow   swept spectrum with the slow sweep     [--center-mhz 315] [--span-khz 100] [--fft 1024]
  fast   swept spectrum with the fast sweep     [--center-mhz 350] [--span-mhz 100] [--fft 64]
  tg     tracking generator sweep, 1 to 1000 MHz, device minus thru   [--yes]
  iq     one I/Q packet, raw, FM- or AM-demodulated   [--center-mhz 0] [--mode raw|fm|am]

Front end (all commands):
  --atten-db 0|5|10|15            attenuator (default 10)
  --mixer below150|above150       mixer band (default above150)
  --sensitivity low|mid|high      (default mid)
  --decimation 1|2|4|8|16         (default 1)

Output:
  --csv FILE|-      the trace as CSV (default: standard output when no other output is named)
  --png FILE        the plot as a 640 x 480 PNG picture
  --pdf FILE        the plot as a PDF page
  --log             print the result line of each library call to standard error
  --yes             do not wait for Enter at the tracking generator's prompts
  -h, --help        show this help

Values are checked as the program's dialogs check them: a refused value ends with the dialog's
message and exit status 2, and nothing is written. Exit status 1 means the measurement or an
output file failed.

Examples:
  sweepdemo-cli slow --center-mhz 315 --span-khz 200 --csv carrier.csv --png carrier.png
  sweepdemo-cli fast --center-mhz 2200 --span-mhz 4400 --fft 256 --csv wideband.csv
  sweepdemo-cli tg --yes --pdf response.pdf
  sweepdemo-cli iq --center-mhz 315 --mode fm --decimation 4 > fm.csv
)";

const DialogOption kConfigOptions[] = {
    {"--atten-db", IDD_CONFIG, IDC_CONFIG_ATTEN, {"0", "5", "10", "15"}},
    {"--mixer", IDD_CONFIG, IDC_CONFIG_MIXER, {"below150", "above150"}},
    {"--sensitivity", IDD_CONFIG, IDC_CONFIG_SENSITIVITY, {"low", "mid", "high"}},
    {"--decimation", IDD_CONFIG, IDC_CONFIG_DECIMATION, {"1", "2", "4", "8", "16"}},
};
const DialogOption kSlowOptions[] = {
    {"--center-mhz", IDD_SLOWSWEEP, IDC_SLOW_CENTER, {}},
    {"--span-khz", IDD_SLOWSWEEP, IDC_SLOW_SPAN, {}},
    {"--fft", IDD_SLOWSWEEP, IDC_SLOW_FFTSIZE, {"64", "128", "256", "512", "1024", "2048", "4096"}},
};
const DialogOption kFastOptions[] = {
    {"--center-mhz", IDD_FASTSWEEP, IDC_FAST_CENTER, {}},
    {"--span-mhz", IDD_FASTSWEEP, IDC_FAST_SPAN, {}},
    {"--fft", IDD_FASTSWEEP, IDC_FAST_FFTSIZE, {"16", "32", "64", "128", "256"}},
};
const DialogOption kIQOptions[] = {
    {"--center-mhz", IDD_ZSFREQ, IDC_ZS_CENTER, {}},
};

const std::array<std::pair<const char*, Measurement>, 4> kCommands = {{
    {"slow", Measurement::Slow},
    {"fast", Measurement::Fast},
    {"tg", Measurement::TrackingGenerator},
    {"iq", Measurement::IQ},
}};

std::string Spellings(const DialogOption& option) {
    std::string text;
    for (const char* s : option.spellings) text += (text.empty() ? "" : ", ") + std::string(s);
    return text;
}

// Records the option's answer; the error for a list value that is not one of its spellings.
std::optional<std::string> Answer(CliOptions& options, const DialogOption& option,
                                  const std::string& value) {
    DialogAnswers& answers = options.dialogs[option.templateId];
    answers.optionOfControl[option.controlId] = option.name;
    if (option.spellings.empty()) {
        answers.texts[option.controlId] = value;
        return std::nullopt;
    }
    for (size_t i = 0; i < option.spellings.size(); ++i) {
        if (value == option.spellings[i]) {
            answers.selections[option.controlId] = static_cast<int>(i);
            return std::nullopt;
        }
    }
    return std::string(option.name) + " must be one of " + Spellings(option) + ", not '" + value +
           "'";
}

// Applies an option with a value; false if the command takes no such option.
bool Apply(CliOptions& options, const std::string& name, const std::string& value,
           std::optional<std::string>& error) {
    if (name == "--csv") {
        options.csvPath = value;
    } else if (name == "--png") {
        options.pngPath = value;
    } else if (name == "--pdf") {
        options.pdfPath = value;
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

}  // namespace

const char* UsageText() {
    return kUsage;
}

std::vector<const DialogOption*> DialogOptionsFor(Measurement measurement) {
    std::vector<const DialogOption*> options;
    const auto add = [&](const auto& table) {
        for (const DialogOption& option : table) options.push_back(&option);
    };
    if (measurement == Measurement::Slow) add(kSlowOptions);
    if (measurement == Measurement::Fast) add(kFastOptions);
    if (measurement == Measurement::IQ) add(kIQOptions);
    add(kConfigOptions);
    return options;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "-h" || arg == "--help") return HelpRequested{};
    }
    if (args.empty()) return UsageError{"no command given"};
    CliOptions options;
    const auto command = std::find_if(kCommands.begin(), kCommands.end(),
                                      [&](const auto& c) { return args[0] == c.first; });
    if (command == kCommands.end()) return UsageError{"unknown command '" + args[0] + "'"};
    options.command = command->first;
    options.measurement = command->second;

    for (size_t i = 1; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> value;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name.resize(eq);
        }
        if (name == "--yes" || name == "--log") {
            if (value) return UsageError{name + " takes no value"};
            (name == "--yes" ? options.yes : options.log) = true;
            continue;
        }
        if (!value) {
            if (i + 1 >= args.size()) return UsageError{name + " needs a value"};
            value = args[++i];
        }
        std::optional<std::string> error;
        if (!Apply(options, name, *value, error)) {
            return UsageError{"'" + options.command + "' takes no option '" + name + "'"};
        }
        if (error) return UsageError{*error};
    }
    if (!options.csvPath && !options.pngPath && !options.pdfPath) options.csvPath = "-";
    return options;
}
