/*
 * Turns the parameters the parser has read into values for the handlers; each function returns an
 * error, or nothing on success. ReadNumber and ReadBoolean first insist on exactly one parameter
 * and use ReadChoice for their words. ReadChoice matches with HeaderPattern, so choices are
 * written like the mnemonics of a header.
 */
#include "Parameters.h"

#include <cmath>
#include <string>

#include "HeaderPattern.h"

namespace scpi {
namespace {

struct UnitFactor {
    const char* name;
    Quantity quantity;
    double factor;
};

// SCPI reads M as milli but for MHZ, which is always mega.
constexpr UnitFactor kUnits[] = {
    {"HZ", Quantity::Frequency, 1.0},  {"KHZ", Quantity::Frequency, 1e3},
    {"MHZ", Quantity::Frequency, 1e6}, {"MAHZ", Quantity::Frequency, 1e6},
    {"GHZ", Quantity::Frequency, 1e9}, {"DB", Quantity::Level, 1.0},
    {"DBM", Quantity::Level, 1.0},     {"S", Quantity::Time, 1.0},
    {"MS", Quantity::Time, 1e-3},      {"US", Quantity::Time, 1e-6},
};

// The word goes in without a suffix because character data keeps its digits in the text.
bool NamesChoice(const std::string& text, const char* choice) {
    const HeaderPattern pattern(choice);
    return pattern.Match({Mnemonic{text, std::nullopt}}).has_value();
}

}  // namespace

std::optional<Error> ExpectParameters(const ProgramUnit& unit, size_t count) {
    if (unit.parameters.size() < count) return Error{kMissingParameter, ""};
    if (unit.parameters.size() > count) return Error{kParameterNotAllowed, ""};
    return std::nullopt;
}

// The bounds serve only the three words: a number outside them passes here, and the caller has to
// check it, as SetMarkerX does.
std::optional<Error> ReadNumber(const ProgramUnit& unit, Quantity quantity, const Bounds& bounds,
                                double& value) {
    if (auto error = ExpectParameters(unit, 1)) return error;
    const Parameter& parameter = unit.parameters.front();
    if (parameter.kind == Parameter::Kind::Character) {
        int which = 0;
        // ReadChoice returns an error when nothing fits, so a true result here is the failure.
        if (ReadChoice(parameter, {"MINimum", "MAXimum", "DEFault"}, which)) {
            return Error{kDataTypeError, "a number, MINimum, MAXimum or DEFault was expected"};
        }
        value = which == 0 ? bounds.min : which == 1 ? bounds.max : bounds.preset;
        return std::nullopt;
    }
    if (parameter.kind != Parameter::Kind::Numeric) return Error{kDataTypeError, ""};
    double factor = 1.0;
    if (!parameter.unit.empty()) {
        const UnitFactor* found = nullptr;
        // Both name and quantity must fit, so "5 S" is refused as a frequency. Plain has no entry
        // in the table and takes no unit. The parser has raised the unit to upper case.
        for (const UnitFactor& unitFactor : kUnits) {
            if (parameter.unit == unitFactor.name && unitFactor.quantity == quantity)
                found = &unitFactor;
        }
        if (found == nullptr)
            return Error{kInvalidSuffix, "\"" + parameter.unit + "\" does not fit here"};
        factor = found->factor;
    }
    // "2.5 MHZ" gives 2.5 * 1e6 = 2500000; without a unit the factor stays 1.
    value = parameter.number * factor;
    // A finite number can still overflow here: 1e300 GHZ would be 1e309.
    if (!std::isfinite(value)) return Error{kDataOutOfRange, ""};
    return std::nullopt;
}

std::optional<Error> ReadBoolean(const ProgramUnit& unit, bool& value) {
    if (auto error = ExpectParameters(unit, 1)) return error;
    const Parameter& parameter = unit.parameters.front();
    if (parameter.kind == Parameter::Kind::Numeric && parameter.unit.empty()) {
        // Rounded before the test: 0.4 is off, 0.6 and -1 are on.
        value = std::lround(parameter.number) != 0;
        return std::nullopt;
    }
    int which = 0;
    if (parameter.kind != Parameter::Kind::Character ||
        ReadChoice(parameter, {"ON", "OFF"}, which)) {
        return Error{kDataTypeError, "ON, OFF, 1 or 0 was expected"};
    }
    value = which == 0;
    return std::nullopt;
}

// The first choice that matches wins, and `index` is left alone on failure. The error lists the
// choices as the caller wrote them, such as "one of ON, OFF was expected".
std::optional<Error> ReadChoice(const Parameter& parameter,
                                std::initializer_list<const char*> choices, int& index) {
    if (parameter.kind != Parameter::Kind::Character) return Error{kDataTypeError, ""};
    int k = 0;
    for (const char* choice : choices) {
        if (NamesChoice(parameter.text, choice)) {
            index = k;
            return std::nullopt;
        }
        ++k;
    }
    std::string expected;
    for (const char* choice : choices)
        expected += (expected.empty() ? "" : ", ") + std::string(choice);
    return Error{kIllegalParameterValue, "one of " + expected + " was expected"};
}

}  // namespace scpi
