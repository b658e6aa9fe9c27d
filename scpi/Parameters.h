// Reading a command's parameters: their count, numbers with their units, MINimum, MAXimum and
// DEFault, ON|OFF|1|0 and the choices of character data.
#ifndef SWEEPDEMO_SCPI_PARAMETERS_H
#define SWEEPDEMO_SCPI_PARAMETERS_H

#include <initializer_list>
#include <optional>
#include <string_view>

#include "ProgramMessage.h"
#include "ScpiError.h"

namespace scpi {

enum class Quantity { Plain, Frequency, Level, Time };

// What MINimum, MAXimum and DEFault stand for.
struct Bounds {
    double min;
    double max;
    double preset;
};

// -109 without a parameter, -108 with more than `count`.
std::optional<Error> ExpectParameters(const ProgramUnit& unit, size_t count);
// The unit's only parameter as a number of this quantity in its base unit (Hz, dB, s): -131 for
// a unit of another quantity, -104 for data that is not a number.
std::optional<Error> ReadNumber(const ProgramUnit& unit, Quantity quantity, const Bounds& bounds,
                                double& value);
std::optional<Error> ReadBoolean(const ProgramUnit& unit, bool& value);
// The index of the choice the character data names, long or short form ("ASCii", "SWAPped").
std::optional<Error> ReadChoice(const Parameter& parameter,
                                std::initializer_list<const char*> choices, int& index);

}  // namespace scpi

#endif
