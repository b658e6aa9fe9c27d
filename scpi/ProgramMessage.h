// One program message as IEEE 488.2 reads it: its program message units in order, each a
// header (a common command such as *IDN or a compound one such as :SENS:FREQ:CENT), whether it is
// a query, and its parameters. Pure: no toolkit, no sockets, no instrument.
#ifndef SWEEPDEMO_SCPI_PROGRAMMESSAGE_H
#define SWEEPDEMO_SCPI_PROGRAMMESSAGE_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ScpiError.h"

namespace scpi {

// The longest mnemonic, character data or suffix the grammar takes.
inline constexpr size_t kMaxMnemonicLength = 12;

struct Mnemonic {
    std::string name;           // in capitals, without its numeric suffix: "MARKER"
    std::optional<int> suffix;  // MARKer2 -> 2
};

struct Parameter {
    enum class Kind { Numeric, Character, String, Block };
    Kind kind = Kind::Numeric;
    double number = 0.0;  // Numeric
    std::string unit;     // Numeric: its suffix in capitals ("MHZ"), empty without one
    std::string text;     // Character in capitals; String's contents; Block's bytes
};

struct ProgramUnit {
    bool common = false;    // *IDN?
    bool absolute = false;  // began with a colon: its path starts at the root
    std::vector<Mnemonic> header;
    bool query = false;
    std::vector<Parameter> parameters;
};

struct ProgramMessage {
    std::vector<ProgramUnit> units;  // those before the first fault
    std::optional<Error> fault;      // the first fault of syntax, if any
};

// Reads one message, its terminator already taken off. An empty message has no units.
ProgramMessage ParseProgramMessage(std::string_view message);

}  // namespace scpi

#endif
