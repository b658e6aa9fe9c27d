/*
 * Builds the simulator's settings from an optional file and from environment variables. Both
 * sources end in one lookup by key, in a table whose setters parse the text, check its range and
 * store it in the scenario. A refused entry leaves the earlier value in place and adds a note
 * saying why. The file goes first and the environment second, so the environment wins where both
 * give a usable value. The check that compares two settings with each other runs last, on the
 * combined result.
 */
#include "SettingsReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <variant>

#include "InstrumentLimits.h"
#include "RegularFile.h"

namespace xemba_sim {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Returns the reason a value was refused, or nothing when it was taken.
using Setter = std::function<std::optional<std::string>(Scenario&, std::string_view)>;

struct Key {
    const char* name;
    Setter set;
};

// The result is a view into the caller's characters, not a copy, so it lives only as long as they
// do. Text of nothing but white space comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text has to be used up: "10 MHz" stops at the space and is refused, and so is
    // "1e6" read as an integer, which stops at the e. Numbers too large for T come back as an
    // error in ec. from_chars skips no leading space, so callers trim first.
    if (ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

std::string RangeText(double low, double high) {
    std::ostringstream text;
    // The stream's default six digits apply, so a limit of 1e6 reads "1e+06" in the note. Only the
    // message is rounded; the setters compare with the exact limits.
    text << "must lie between " << low << " and " << high;
    return text.str();
}

// Makes a setter that holds the member pointer and both limits by value, so it outlives this call.
// The limits themselves are allowed, and the scenario is written only after every check has
// passed.
Setter Number(double Scenario::*member, double low, double high) {
    return [=](Scenario& scenario, std::string_view text) -> std::optional<std::string> {
        std::optional<double> value = ParseWhole<double>(text);
        // from_chars also accepts "inf" and "nan". A NaN would pass both range comparisons below,
        // since each is false for it.
        if (!value || !std::isfinite(*value)) {
            return "not a number";
        }
        if (*value < low || *value > high) {
            return RangeText(low, high);
        }
        scenario.*member = *value;
        return std::nullopt;
    };
}

// A level that may also be "off": the effect is then gone, which `offValue` (an infinity) stands
// for.
Setter NumberOrOff(double Scenario::*member, double low, double high, double offValue) {
    // The lambda keeps its own copy of this setter. As Number refuses a typed "inf", the word
    // "off" is the only way an infinity gets into the member.
    const Setter number = Number(member, low, high);
    return [=](Scenario& scenario, std::string_view text) -> std::optional<std::string> {
        // The match is exact: "OFF" goes on to the number parser and is refused as "not a number,
        // or off".
        if (text == "off") {
            scenario.*member = offValue;
            return std::nullopt;
        }
        if (std::optional<std::string> reason = number(scenario, text)) {
            return *reason + ", or off";
        }
        return std::nullopt;
    };
}

// Works as Number does, but takes whole numbers only: "4.0" leaves ".0" unread and is refused.
Setter Integer(int32_t Scenario::*member, int32_t low, int32_t high) {
    return [=](Scenario& scenario, std::string_view text) -> std::optional<std::string> {
        std::optional<int32_t> value = ParseWhole<int32_t>(text);
        if (!value) {
            return "not a whole number";
        }
        if (*value < low || *value > high) {
            return RangeText(low, high);
        }
        scenario.*member = *value;
        return std::nullopt;
    };
}

// Parses 64 bits directly, because a double cannot hold every whole number above 2^53. There is no
// range to check: a minus sign or an overflow already fails in the parser.
Setter Seed() {
    return [](Scenario& scenario, std::string_view text) -> std::optional<std::string> {
        std::optional<uint64_t> value = ParseWhole<uint64_t>(text);
        if (!value) {
            return "not a whole number from 0 to 18446744073709551615";
        }
        scenario.seed = *value;
        return std::nullopt;
    };
}

Setter Flag(bool Scenario::*member) {
    return [=](Scenario& scenario, std::string_view text) -> std::optional<std::string> {
        std::string lower;
        for (char c : text) {
            // The cast matters: tolower is undefined for a negative char other than EOF, which a
            // non-ASCII byte can be.
            lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        static constexpr std::array<std::string_view, 4> kYes = {"1", "yes", "true", "on"};
        static constexpr std::array<std::string_view, 4> kNo = {"0", "no", "false", "off"};
        for (std::string_view yes : kYes) {
            if (lower == yes) {
                scenario.*member = true;
                return std::nullopt;
            }
        }
        for (std::string_view no : kNo) {
            if (lower == no) {
                scenario.*member = false;
                return std::nullopt;
            }
        }
        return "must be yes or no";
    };
}

// Takes any text, the empty one included, so this setter never gives a reason for refusal.
Setter Text(std::string Scenario::*member) {
    return [=](Scenario& scenario, std::string_view text) -> std::optional<std::string> {
        scenario.*member = std::string(text);
        return std::nullopt;
    };
}

const std::vector<Key>& Keys() {
    // Built once, on the first call. A row here is all a setting needs to be read from both the
    // file and the environment. Names must be unique, because Apply stops at the first match.
    static const std::vector<Key> keys = {
        {"carrier_frequency_hz", Number(&Scenario::carrierFrequencyHz, 0.0, kMaxFrequencyHz)},
        {"carrier_level_dbm", Number(&Scenario::carrierLevelDbm, -200.0, 30.0)},
        {"fm_tone_hz", Number(&Scenario::fmToneHz, 1.0, 1e6)},
        {"fm_deviation_hz", Number(&Scenario::fmDeviationHz, 0.0, 1e6)},
        {"am_tone_hz", Number(&Scenario::amToneHz, 1.0, 1e6)},
        {"am_depth_percent", Number(&Scenario::amDepthPercent, 0.0, 100.0)},
        {"noise_figure_db", Number(&Scenario::noiseFigureDb, 0.0, 60.0)},
        {"preamp_noise_figure_db", Number(&Scenario::preampNoiseFigureDb, 0.0, 30.0)},
        {"tg_present", Flag(&Scenario::trackingGeneratorPresent)},
        {"tg_max_level_dbm", Number(&Scenario::tgMaxLevelDbm, -100.0, 20.0)},
        {"cable_loss_db_at_1ghz", Number(&Scenario::cableLossDbAt1GHz, 0.0, 20.0)},
        {"dut_low_edge_hz", Number(&Scenario::dutLowEdgeHz, 0.0, kMaxFrequencyHz)},
        {"dut_high_edge_hz", Number(&Scenario::dutHighEdgeHz, 1.0, kMaxFrequencyHz)},
        {"dut_order", Integer(&Scenario::dutOrder, 1, 10)},
        {"dut_insertion_loss_db", Number(&Scenario::dutInsertionLossDb, 0.0, 60.0)},
        {"phase_noise_dbc_hz", NumberOrOff(&Scenario::phaseNoiseDbcHz, -200.0, -40.0, -kInf)},
        {"mixer_ip3_dbm", NumberOrOff(&Scenario::mixerIp3Dbm, -30.0, 60.0, kInf)},
        {"mixer_ip2_dbm", NumberOrOff(&Scenario::mixerIp2Dbm, -30.0, 100.0, kInf)},
        {"adc_full_scale_dbm", NumberOrOff(&Scenario::adcFullScaleDbm, -50.0, 40.0, kInf)},
        {"band_filter_order", Integer(&Scenario::bandFilterOrder, 0, 12)},
        {"iq_dc_offset_dbfs", NumberOrOff(&Scenario::iqDcOffsetDbfs, -200.0, 0.0, -kInf)},
        {"iq_gain_imbalance_db", Number(&Scenario::iqGainImbalanceDb, -3.0, 3.0)},
        {"iq_phase_imbalance_deg", Number(&Scenario::iqPhaseImbalanceDeg, -20.0, 20.0)},
        {"iq_filter_order", Integer(&Scenario::iqFilterOrder, 0, 64)},
        {"iq_filter_edge", Number(&Scenario::iqFilterEdge, 0.05, 0.5)},
        {"residual_spur_dbm", NumberOrOff(&Scenario::residualSpurDbm, -200.0, 0.0, -kInf)},
        {"lo_feedthrough_dbm", NumberOrOff(&Scenario::loFeedthroughDbm, -200.0, 20.0, -kInf)},
        {"sweep_time_scale", Number(&Scenario::sweepTimeScale, 0.0, 100.0)},
        {"init_time_s", Number(&Scenario::initTimeSeconds, 0.0, 60.0)},
        {"seed", Seed()},
        {"tuning_step_hz", Number(&Scenario::tuningStepHz, 0.001, 1e7)},
        {"log", Text(&Scenario::logPath)},
    };
    return keys;
}

// The key "fm_tone_hz" becomes "XEMBA_SIM_FM_TONE_HZ".
std::string EnvironmentName(std::string_view key) {
    std::string name = "XEMBA_SIM_";
    for (char c : key) {
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// The band-pass edges are checked together: a low edge at or above the high edge is no filter.
void CheckDeviceEdges(Settings& settings) {
    Scenario& scenario = settings.scenario;
    if (scenario.dutLowEdgeHz < scenario.dutHighEdgeHz) {
        return;
    }
    // Both edges go back, even if only one was set. With dut_low_edge_hz = 500e6 alone, 500e6 is
    // compared with the default high edge of 400e6, fails, and the pair returns to 200e6 and
    // 400e6.
    const Scenario defaults;
    std::ostringstream note;
    note << "ignored dut_low_edge_hz = " << scenario.dutLowEdgeHz
         << " and dut_high_edge_hz = " << scenario.dutHighEdgeHz
         << ": the low edge must lie below the high edge; keeping " << defaults.dutLowEdgeHz
         << " and " << defaults.dutHighEdgeHz;
    settings.notes.push_back(note.str());
    scenario.dutLowEdgeHz = defaults.dutLowEdgeHz;
    scenario.dutHighEdgeHz = defaults.dutHighEdgeHz;
}

// One setting by its key (as in the file); a note is added when it is ignored.
void Apply(std::string_view key, std::string_view value, std::string_view source,
           Settings& settings) {
    for (const Key& known : Keys()) {
        if (key != known.name) {
            continue;
        }
        // A refused value changes nothing in the scenario, so a bad environment variable leaves
        // the file's value standing.
        if (std::optional<std::string> reason = known.set(settings.scenario, value)) {
            settings.notes.push_back("ignored " + std::string(source) + ": " + std::string(key) +
                                     " = \"" + std::string(value) + "\": " + *reason);
        }
        return;
    }
    settings.notes.push_back("ignored " + std::string(source) + ": unknown setting \"" +
                             std::string(key) + "\"");
}

// The whole text of a settings file, line by line.
void ApplyFileText(std::string_view text, std::string_view fileName, Settings& settings) {
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline, end is npos and the rest of the text is dropped. Adding 1 to
        // npos would wrap to 0, remove nothing and loop for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the notes give the line number an
        // editor shows.
        ++lineNumber;
        // A # starts a comment wherever it stands, so a value from the file, a log path for
        // instance, cannot contain one. The trim after it also removes the carriage return of a
        // CRLF line end.
        const size_t comment = line.find('#');
        line = Trim(line.substr(0, comment));
        if (line.empty()) {
            continue;
        }
        const std::string source = std::string(fileName) + " line " + std::to_string(lineNumber);
        // The first equals sign divides the line and later ones belong to the value: "log = a=b"
        // sets the log to "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            settings.notes.push_back("ignored " + source + ": not a key = value line");
            continue;
        }
        Apply(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)), source, settings);
    }
}

// A settings file is a few lines; anything longer is not one.
constexpr off_t kMaxSettingsFileBytes = 1 << 20;

// The whole text of a settings file, or the reason it is refused. Only a regular file of at most
// kMaxSettingsFileBytes is read; it is opened without blocking, so a FIFO or a device named by
// mistake is refused at once instead of hanging Initialize or filling the memory.
std::optional<std::string> ReadSettingsFile(const char* fileName, std::string& text) {
    // The handle lives until the function returns, so each return below closes the file.
    const auto opened = OpenRegularFile(fileName, O_RDONLY);
    if (const auto* failure = std::get_if<OpenFailure>(&opened)) {
        if (failure->error == 0) {
            return std::string("not a regular file");
        }
        return std::string("cannot read: ") + std::strerror(failure->error);
    }
    const RegularFile& file = std::get<RegularFile>(opened);
    // Refuses a file already too large before the buffer is allocated.
    if (file.Size() > kMaxSettingsFileBytes) {
        return "larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes";
    }
    // Reads one byte past the limit, so a file that grew since it was opened is refused too.
    text.resize(static_cast<size_t>(kMaxSettingsFileBytes) + 1);
    size_t length = 0;
    while (length < text.size()) {
        // One read may deliver less than was asked for, so the loop goes on until the end of the
        // file or a full buffer.
        const ssize_t got = ::read(file.Descriptor(), text.data() + length, text.size() - length);
        // A signal interrupted the call before any data came; nothing is lost by asking again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::string("cannot read: ") + std::strerror(errno);
        }
        if (got == 0) {
            break;
        }
        length += static_cast<size_t>(got);
    }
    // Only a completely filled buffer gets here: 1048576 bytes pass, 1048577 do not.
    if (length > static_cast<size_t>(kMaxSettingsFileBytes)) {
        return "larger than " + std::to_string(kMaxSettingsFileBytes) + " bytes";
    }
    // Cuts off the unused zero bytes, which ApplyFileText would otherwise take for a malformed
    // last line.
    text.resize(length);
    return std::nullopt;
}

}  // namespace

Settings SettingsReader::Read() {
    Settings settings;
    // A variable that is unset or empty means there is no settings file, and that adds no note.
    if (const char* fileName = std::getenv("XEMBA_SIM_CONFIG"); fileName && *fileName) {
        std::string text;
        if (std::optional<std::string> refusal = ReadSettingsFile(fileName, text)) {
            settings.notes.push_back("ignored XEMBA_SIM_CONFIG: \"" + std::string(fileName) +
                                     "\": " + *refusal);
        } else {
            ApplyFileText(text, fileName, settings);
        }
    }
    // Only names derived from the table are looked up, so an unknown XEMBA_SIM_ variable draws no
    // note, while an unknown key in the file does.
    for (const Key& key : Keys()) {
        const std::string name = EnvironmentName(key.name);
        if (const char* value = std::getenv(name.c_str())) {
            Apply(key.name, Trim(value), name, settings);
        }
    }
    // Has to wait for both sources: a low edge of 500e6 from the file is fine once the environment
    // has raised the high edge to 600e6, but would fail against the default 400e6.
    CheckDeviceEdges(settings);
    return settings;
}

}  // namespace xemba_sim
