// The analyzer's command tree: every header it answers, what a command or query of it does, and
// whether it needs the instrument (and so waits its turn) or is answered at once.
#ifndef SWEEPDEMO_SCPI_COMMANDTREE_H
#define SWEEPDEMO_SCPI_COMMANDTREE_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Analyzer.h"
#include "HeaderPattern.h"
#include "ProgramMessage.h"
#include "Session.h"

namespace scpi {

// What a command's handler works on.
struct UnitContext {
    Session& session;
    Analyzer& analyzer;
    const ProgramUnit& unit;
    int suffix;             // of the node marked #, 1 by default
    std::string& response;  // a query appends its answer
    // For the tracking generator's thru step: returns once the client says the device is in.
    const std::function<void()>& awaitDevice;
};

using Handler = std::optional<Error> (*)(UnitContext& context);

enum class Uses { Settings, Instrument };

struct Command {
    HeaderPattern header;
    Handler set = nullptr;  // null: the header has no command form
    Handler query = nullptr;
    Uses setUses = Uses::Settings;
    Uses queryUses = Uses::Settings;
    bool deviceInserted = false;  // TGENerator:DUT, which continues the tracking sweep
};

// The command a unit names, found from the path the message's previous unit left (`path`,
// which it updates); or the fault that it names none.
struct ResolvedUnit {
    const Command* command = nullptr;
    HeaderMatch match;
    std::optional<Error> fault;
    bool UsesInstrument(const ProgramUnit& unit) const;
};
ResolvedUnit Resolve(const ProgramUnit& unit, std::vector<Mnemonic>& path);

// Every header of the tree, for the README's table and the tests.
const std::vector<Command>& CommandTable();

}  // namespace scpi

#endif
