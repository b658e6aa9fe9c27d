// The settings of the sweep, the front end, the I/Q capture and the response format. Each change
// passes the dialog that asks for it in the window, so its presets and range checks hold here.
#include <cmath>
#include <string>

#include "CommandHandlers.h"
#include "IQDemodulation.h"
#include "InstrumentFacts.h"
#include "Parameters.h"
#include "ResponseFormat.h"
#include "SweepAverages.h"
#include "resource.h"

namespace scpi::handlers {
namespace {

// The tracking generator's level in dBm is its attenuation below this full output, which the
// program cannot ask of the generator: the nominal 0 dBm, the simulated one's default.
constexpr double kTGFullOutputDbm = 0.0;

// A frequency of the analyzer's range; `preset` stands for DEFault.
Result ReadFrequency(UnitContext& c, double preset, double& hz) {
    return ReadNumber(c.unit, Quantity::Frequency, {kMinFrequencyHz, kMaxFrequencyHz, preset}, hz);
}

// Ends the numeric queries. The parameter check comes first, so a query with parameters fails with
// nothing added to the response.
Result Answer(UnitContext& c, double value) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    AppendNumber(c.response, value);
    return std::nullopt;
}

// The same for answers that are fixed words, which go out without quotes.
Result AnswerText(UnitContext& c, const char* text) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    c.response += text;
    return std::nullopt;
}

// Changes the sweep as `edit` does, if its dialog accepts the result; -222 with its reason if not.
template <class Edit>
Result ChangeSweep(UnitContext& c, Edit edit) {
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        // Edited before it is checked, because the dialog judges the whole sweep and not the one
        // value that came in.
        edit(s);
        if (auto refusal = ConfirmSweep(s)) return Error{kDataOutOfRange, *refusal};
        // Counted only once the dialog has accepted, so a refused change does not advance the
        // generation.
        ++s.sweepGeneration;
        return std::nullopt;
    });
}

// STARt or STOP moves that edge with the other one kept; where the dialog refuses that span, the
// span is kept and the other edge moves along, as bench analyzers do, so that STARt then STOP and
// STOP then STARt reach the same sweep.
template <class Place>
Result MoveEdge(UnitContext& c, Place place) {
    // With a center of 100 MHz and a span of 20 MHz, STARt 200 MHz first tries the stop kept at
    // 110 MHz, which makes a span of -90 MHz. If the dialog refuses that, the second try keeps the
    // 20 MHz and gives a stop of 220 MHz and a center of 210 MHz.
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        AnalyzerSettings kept = s;
        place(s, false);
        auto refusal = ConfirmSweep(s);
        if (refusal) {
            // The second try reads the span from the settings, so the first try's values have to
            // be undone before it.
            s = kept;
            place(s, true);
            // Should both tries fail, the client gets the reason of the first, which is about the
            // edge it asked for with the other one kept.
            if (ConfirmSweep(s)) return Error{kDataOutOfRange, *refusal};
        }
        ++s.sweepGeneration;
        return std::nullopt;
    });
}

// The item of a dialog's list that shows `value`, or -222 naming them all.
Result ListItemIndex(int templateId, int control, double value, const char* what, const char* unit,
                     int& index) {
    // The index is written only on a match, so callers may pass a field of the settings directly:
    // a refusal leaves it as it was.
    if (auto found = ListIndexOf(templateId, control, value)) {
        index = *found;
        return std::nullopt;
    }
    std::string items;
    // For a list of 1, 2 and 4 the decimation's text would read "the decimation is one of 1, 2,
    // 4". The unit follows directly, so it brings its own leading space.
    for (const double item : ListNumbers(templateId, control)) {
        items += (items.empty() ? "" : ", ") + FormatNumber(item);
    }
    return Error{kDataOutOfRange, std::string(what) + " is one of " + items + unit};
}

// Keeps a front-end change and runs Configure on it.
template <class Edit>
Result Reconfigure(UnitContext& c, Edit edit) {
    // The edit may refuse, and then neither generation advances and Configure is not called. Both
    // generations advance because the front end serves the sweep and the I/Q capture alike.
    if (auto error = c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
            if (auto refused = edit(s)) return refused;
            ++s.sweepGeneration;
            ++s.iqGeneration;
            return std::nullopt;
        })) {
        return error;
    }
    // Runs after Change has returned, on the settings it kept; an error from here is the command's
    // result although the change itself was accepted.
    return c.analyzer.Configure();
}

Result ReadFrontEndChoice(UnitContext& c, std::initializer_list<const char*> choices, int& index) {
    // Exactly one parameter has to be there before front() may be called on the list.
    if (auto error = ExpectParameters(c.unit, 1)) return error;
    return ReadChoice(c.unit.parameters.front(), choices, index);
}

// The settings hold a position in the dialog's list, not the factor itself. A position outside the
// list reads as 1, that is, no decimation.
double Decimation(const AnalyzerSettings& s) {
    const std::vector<double> items = ListNumbers(IDD_CONFIG, IDC_CONFIG_DECIMATION);
    return s.decimationIndex >= 0 && s.decimationIndex < static_cast<int>(items.size())
               ? items[static_cast<size_t>(s.decimationIndex)]
               : 1.0;
}

// The slow and the fast sweep have lists of their own, so the template, the control and the index
// are all taken from the same settings. An index outside the list gives 0.
double FftLength(const AnalyzerSettings& s) {
    const std::vector<double> items = ListNumbers(s.SweepTemplate(), s.FftControl());
    const int index = s.FftIndex();
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)]
                                                                : 0.0;
}

}  // namespace

Result SetCenter(UnitContext& c) {
    double hz = 0.0;
    if (auto error = ReadFrequency(c, c.analyzer.Presets().centerHz, hz)) return error;
    // Only the center is changed; the span stays, so both edges move along.
    return ChangeSweep(c, [&](AnalyzerSettings& s) { s.centerHz = hz; });
}

Result CenterQuery(UnitContext& c) {
    return Answer(c, c.analyzer.Settings().centerHz);
}

Result SetSpan(UnitContext& c) {
    double hz = 0.0;
    if (auto error = ReadFrequency(c, c.analyzer.Presets().spanHz, hz)) return error;
    // The center stays and the edges move apart or together around it.
    return ChangeSweep(c, [&](AnalyzerSettings& s) { s.spanHz = hz; });
}

Result SpanQuery(UnitContext& c) {
    return Answer(c, c.analyzer.Settings().spanHz);
}

Result SetStart(UnitContext& c) {
    double hz = 0.0;
    if (auto error = ReadFrequency(c, c.analyzer.Presets().StartHz(), hz)) return error;
    // Center and span are what is stored, so an edge is set by working out both from the two
    // edges. The lambda runs once or twice, as MoveEdge decides.
    return MoveEdge(c, [&](AnalyzerSettings& s, bool keepSpan) {
        // Read before the center is written, since StopHz() depends on the settings changed below.
        const double stop = keepSpan ? hz + s.spanHz : s.StopHz();
        s.centerHz = (hz + stop) * 0.5;
        s.spanHz = stop - hz;
    });
}

Result StartQuery(UnitContext& c) {
    return Answer(c, c.analyzer.Settings().StartHz());
}

Result SetStop(UnitContext& c) {
    double hz = 0.0;
    if (auto error = ReadFrequency(c, c.analyzer.Presets().StopHz(), hz)) return error;
    // The mirror image of SetStart: with a center of 100 MHz and a span of 20 MHz, STOP 50 MHz
    // first tries the start kept at 90 MHz, a span of -40 MHz. If that is refused, the start
    // becomes 30 MHz and the center 40 MHz.
    return MoveEdge(c, [&](AnalyzerSettings& s, bool keepSpan) {
        const double start = keepSpan ? hz - s.spanHz : s.StartHz();
        s.centerHz = (start + hz) * 0.5;
        s.spanHz = hz - start;
    });
}

Result StopQuery(UnitContext& c) {
    return Answer(c, c.analyzer.Settings().StopHz());
}

Result SetSweepType(UnitContext& c) {
    int which = 0;
    if (auto error = ExpectParameters(c.unit, 1)) return error;
    if (auto error = ReadChoice(c.unit.parameters.front(), {"SLOW", "FAST"}, which)) return error;
    // The word itself was valid, so a refusal here means the rest of the sweep does not suit the
    // new type: hence -221 and not -222.
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        s.fastSweep = which == 1;
        if (auto refusal = ConfirmSweep(s)) return Error{kSettingsConflict, *refusal};
        ++s.sweepGeneration;
        return std::nullopt;
    });
}

Result SweepTypeQuery(UnitContext& c) {
    return AnswerText(c, c.analyzer.Settings().fastSweep ? "FAST" : "SLOW");
}

Result SetFftLength(UnitContext& c) {
    // The list to choose from depends on the sweep type in force, and so does the index that
    // stands for the default.
    const AnalyzerSettings now = c.analyzer.Settings();
    const std::vector<double> lengths = ListNumbers(now.SweepTemplate(), now.FftControl());
    const double preset = lengths[static_cast<size_t>(
        now.fastSweep ? c.analyzer.Presets().fastFftIndex : c.analyzer.Presets().slowFftIndex)];
    double length = 0.0;
    // The first and last items serve as the bounds, so the list must not be empty and should run
    // from the smallest to the largest.
    if (auto error = ReadNumber(c.unit, Quantity::Plain, {lengths.front(), lengths.back(), preset},
                                length)) {
        return error;
    }
    // The length is looked up again in the list of the settings being changed, and the index goes
    // to the field of that sweep type. The other type keeps its own length.
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        int index = 0;
        if (auto refused = ListItemIndex(s.SweepTemplate(), s.FftControl(), length,
                                         "the FFT length", "", index))
            return refused;
        (s.fastSweep ? s.fastFftIndex : s.slowFftIndex) = index;
        ++s.sweepGeneration;
        return std::nullopt;
    });
}

Result FftLengthQuery(UnitContext& c) {
    return Answer(c, FftLength(c.analyzer.Settings()));
}

Result AveragesQuery(UnitContext& c) {
    const AnalyzerSettings s = c.analyzer.Settings();
    // The fast sweep answers 1; the slow sweep's count follows from its FFT length.
    return Answer(c, s.fastSweep ? 1 : SlowSweepAverages(static_cast<int32_t>(FftLength(s))));
}

Result ResolutionBandwidthQuery(UnitContext& c) {
    const AnalyzerSettings s = c.analyzer.Settings();
    // The slow sweep's bins follow from the I/Q rate.
    const double rate = s.fastSweep ? kFastSweepSampleRateHz : kIQSampleRateHz;
    // One bin is the sample rate divided by the FFT length: 2 MHz over 1000 points would give 2000
    // Hz.
    return Answer(c, rate / FftLength(s));
}

Result SetAttenuation(UnitContext& c) {
    double db = 0.0;
    const std::vector<double> items = ListNumbers(IDD_CONFIG, IDC_CONFIG_ATTEN);
    // Lowest, highest and default, all taken from the dialog's list; the preset is stored as an
    // index and has to be turned into its dB value.
    const Bounds bounds{items.front(), items.back(),
                        items[static_cast<size_t>(c.analyzer.Presets().attenIndex)]};
    if (auto error = ReadNumber(c.unit, Quantity::Level, bounds, db)) return error;
    // A number between two items passes no further than this: ListItemIndex answers with the
    // values there are, and it does not round to the nearest.
    return Reconfigure(c, [&](AnalyzerSettings& s) {
        return ListItemIndex(IDD_CONFIG, IDC_CONFIG_ATTEN, db, "the attenuation", " dB",
                             s.attenIndex);
    });
}

Result AttenuationQuery(UnitContext& c) {
    // The stored index has to pick an item of the list, since it is used here as it is.
    return Answer(
        c, ListNumbers(IDD_CONFIG,
                       IDC_CONFIG_ATTEN)[static_cast<size_t>(c.analyzer.Settings().attenIndex)]);
}

Result SetMixerBand(UnitContext& c) {
    int which = 0;
    // The position of the word is the index that is stored, so the order must stay as it is: LOW
    // is 0 and HIGH is 1, as MixerBandQuery reads it back.
    if (auto error = ReadFrontEndChoice(c, {"LOW", "HIGH"}, which)) return error;
    return Reconfigure(c, [&](AnalyzerSettings& s) -> Result {
        s.mixerIndex = which;
        return std::nullopt;
    });
}

Result MixerBandQuery(UnitContext& c) {
    return AnswerText(c, c.analyzer.Settings().mixerIndex == 0 ? "LOW" : "HIGH");
}

Result SetSensitivity(UnitContext& c) {
    int which = 0;
    // Here too the order of the words is the stored index; SensitivityQuery has the same three in
    // the same order.
    if (auto error = ReadFrontEndChoice(c, {"LOW", "MID", "HIGH"}, which)) return error;
    return Reconfigure(c, [&](AnalyzerSettings& s) -> Result {
        s.sensitivityIndex = which;
        return std::nullopt;
    });
}

Result SensitivityQuery(UnitContext& c) {
    static const char* const names[] = {"LOW", "MID", "HIGH"};
    const int index = c.analyzer.Settings().sensitivityIndex;
    // An index outside the three names answers LOW.
    return AnswerText(c, index >= 0 && index < 3 ? names[index] : "LOW");
}

Result SetDecimation(UnitContext& c) {
    double factor = 0.0;
    const std::vector<double> items = ListNumbers(IDD_CONFIG, IDC_CONFIG_DECIMATION);
    const Bounds bounds{items.front(), items.back(),
                        items[static_cast<size_t>(c.analyzer.Presets().decimationIndex)]};
    if (auto error = ReadNumber(c.unit, Quantity::Plain, bounds, factor)) return error;
    // As with the attenuation, the index is stored and not the factor, and Configure follows only
    // if the factor is in the list.
    return Reconfigure(c, [&](AnalyzerSettings& s) {
        return ListItemIndex(IDD_CONFIG, IDC_CONFIG_DECIMATION, factor, "the decimation", "",
                             s.decimationIndex);
    });
}

Result DecimationQuery(UnitContext& c) {
    return Answer(c, Decimation(c.analyzer.Settings()));
}

Result SetContinuous(UnitContext& c) {
    bool on = false;
    if (auto error = ReadBoolean(c.unit, on)) return error;
    // No generation advances, as this changes how often a sweep is made and not what it measures.
    // The server's loop reads the flag before each continuous sweep.
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        s.continuous = on;
        return std::nullopt;
    });
}

Result ContinuousQuery(UnitContext& c) {
    return AnswerText(c, c.analyzer.Settings().continuous ? "1" : "0");
}

// A library call cannot be stopped once made: ABORt ends continuous measuring after it, and a
// tracking-generator measurement that waits for its device.
Result Abort(UnitContext& c) {
    if (auto error = ExpectParameters(c.unit, 0)) return error;
    c.analyzer.Abort();
    return c.analyzer.Change([](AnalyzerSettings& s) -> Result {
        s.continuous = false;
        return std::nullopt;
    });
}

Result SetFormat(UnitContext& c) {
    const auto& parameters = c.unit.parameters;
    // One or two parameters are allowed, so the count is checked by hand: none gives -109 and a
    // third gives -108.
    if (parameters.empty()) return Error{kMissingParameter, ""};
    if (parameters.size() > 2) return Error{kParameterNotAllowed, ""};
    int which = 0;
    if (auto error = ReadChoice(parameters.front(), {"ASCii", "REAL"}, which)) return error;
    // The length when none is given: plain REAL means REAL,32.
    double length = which == 0 ? 8 : 32;
    if (parameters.size() == 2) {
        // The length must be a bare number: 32 with a unit, or a word in its place, is a data type
        // error.
        if (parameters[1].kind != Parameter::Kind::Numeric || !parameters[1].unit.empty()) {
            return Error{kDataTypeError, ""};
        }
        length = parameters[1].number;
    }
    // ASCii accepts a length and does not use it, since numbers are always written as the shortest
    // exact text.
    if (which == 0) {
        c.session.format = DataFormat::Ascii;
        return std::nullopt;
    }
    // Both lengths are exact as doubles, so comparing with != is reliable. REAL,48 gets -224 and
    // the session keeps its former format.
    if (length != 32 && length != 64) return Error{kIllegalParameterValue, "REAL takes 32 or 64"};
    c.session.format = length == 32 ? DataFormat::Real32 : DataFormat::Real64;
    return std::nullopt;
}

Result FormatQuery(UnitContext& c) {
    switch (c.session.format) {
        case DataFormat::Real32:
            return AnswerText(c, "REAL,32");
        case DataFormat::Real64:
            return AnswerText(c, "REAL,64");
        case DataFormat::Ascii:
            break;
    }
    // The length here is a fixed text, not something remembered from SetFormat.
    return AnswerText(c, "ASC,8");
}

Result SetByteOrder(UnitContext& c) {
    int which = 0;
    if (auto error = ExpectParameters(c.unit, 1)) return error;
    if (auto error = ReadChoice(c.unit.parameters.front(), {"NORMal", "SWAPped"}, which))
        return error;
    // Kept for the session whatever its format is; it shows only in REAL blocks, and switching to
    // ASCii and back does not lose it.
    c.session.swapped = which == 1;
    return std::nullopt;
}

Result ByteOrderQuery(UnitContext& c) {
    return AnswerText(c, c.session.swapped ? "SWAP" : "NORM");
}

Result SetIQCenter(UnitContext& c) {
    double hz = 0.0;
    if (auto error = ReadFrequency(c, c.analyzer.Presets().iqCenterHz, hz)) return error;
    return c.analyzer.Change([&](AnalyzerSettings& s) -> Result {
        s.iqCenterHz = hz;
        // Checked after the new center is in the settings, because the dialog is answered from
        // them.
        if (auto refusal = ConfirmIQCenter(s)) return Error{kDataOutOfRange, *refusal};
        // Only the I/Q generation advances; the sweep does not depend on this center.
        ++s.iqGeneration;
        return std::nullopt;
    });
}

Result IQCenterQuery(UnitContext& c) {
    return Answer(c, c.analyzer.Settings().iqCenterHz);
}

Result IQSampleRateQuery(UnitContext& c) {
    // The rate is not stored but worked out from the decimation, so it changes with SetDecimation
    // and has no command to set it here.
    return Answer(c, IQSampleRateHz(static_cast<int32_t>(Decimation(c.analyzer.Settings()))));
}

Result SetTrackingAttenuation(UnitContext& c) {
    double db = 0.0;
    const Bounds bounds{0.0, kTGMaxAttenuationDb, c.analyzer.Presets().tgAttenuationDb};
    if (auto error = ReadNumber(c.unit, Quantity::Level, bounds, db)) return error;
    // Handed to the analyzer's own method and not to Change, as SetTrackingLevel does too, so both
    // commands take one path.
    return c.analyzer.SetTrackingAttenuation(db);
}

Result TrackingAttenuationQuery(UnitContext& c) {
    return Answer(c, c.analyzer.Settings().tgAttenuationDb);
}

Result SetTrackingLevel(UnitContext& c) {
    double dbm = 0.0;
    // Level and attenuation run in opposite directions: the greatest attenuation gives the lowest
    // level, and none gives full output.
    const Bounds bounds{kTGFullOutputDbm - kTGMaxAttenuationDb, kTGFullOutputDbm,
                        kTGFullOutputDbm - c.analyzer.Presets().tgAttenuationDb};
    if (auto error = ReadNumber(c.unit, Quantity::Level, bounds, dbm)) return error;
    // Checked here so that the refusal names the range in dBm, as the client asked, and not as an
    // attenuation in dB.
    if (dbm < bounds.min || dbm > bounds.max) {
        std::string reason = "the level is ";
        reason.append(FormatNumber(bounds.min)).append(" to ").append(FormatNumber(bounds.max));
        return Error{kDataOutOfRange, reason.append(" dBm")};
    }
    // A level of -10 dBm becomes 0 - (-10) = 10 dB of attenuation.
    return c.analyzer.SetTrackingAttenuation(kTGFullOutputDbm - dbm);
}

Result TrackingLevelQuery(UnitContext& c) {
    // The inverse of SetTrackingLevel: 10 dB reads as -10 dBm. Subtracting from full output also
    // makes no attenuation read "0", where a bare minus sign would give "-0".
    return Answer(c, kTGFullOutputDbm - c.analyzer.Settings().tgAttenuationDb);
}

}  // namespace scpi::handlers
