/*
 * Holds the expected menu state as a table written out by hand and looks a document up in it. The
 * table has eight rows, one for each combination of initialized, configured and generator present,
 * and is built once, on first use. A lookup walks the rows until one agrees with all three flags,
 * then searches that row's commands for the id.
 */
#include "CommandAvailability.h"

#include <algorithm>

#include "SweepDemoDoc.h"
#include "resource.h"

const std::array<unsigned, 9> kMenuCommands = {
    ID_COMMAND_INITIALIZE, ID_COMMAND_CONFIGURE, ID_COMMAND_SLOWSWEEP,
    ID_COMMAND_FASTSWEEP,  ID_COMMAND_TGSWEEP,   ID_COMMAND_SHOWRAWIQ,
    ID_COMMAND_IQFMDEMOD,  ID_COMMAND_IQAMDEMOD, ID_COMMAND_CLOSE,
};

namespace {

// Takes the first list by value, so the caller's list stays as it was while the copy grows;
// duplicates are kept.
std::vector<unsigned> Join(std::vector<unsigned> a, const std::vector<unsigned>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The measurements follow the configured flag alone, so the two closed rows still enable them. The
// generator sweep needs a generator as well as a configuration.
std::vector<AvailabilityRow> MakeTable() {
    const std::vector<unsigned> measurements = {ID_COMMAND_SLOWSWEEP, ID_COMMAND_FASTSWEEP,
                                                ID_COMMAND_IQAMDEMOD, ID_COMMAND_IQFMDEMOD,
                                                ID_COMMAND_SHOWRAWIQ};
    return {
        {"Fresh", false, false, false, {ID_COMMAND_INITIALIZE}},
        {"FreshWithGenerator", false, false, true, {ID_COMMAND_INITIALIZE}},
        {"Initialized", true, false, false, {ID_COMMAND_CONFIGURE, ID_COMMAND_CLOSE}},
        {"InitializedWithGenerator", true, false, true, {ID_COMMAND_CONFIGURE, ID_COMMAND_CLOSE}},
        {"Configured", true, true, false,
         Join({ID_COMMAND_CONFIGURE, ID_COMMAND_CLOSE}, measurements)},
        {"ConfiguredWithGenerator", true, true, true,
         Join({ID_COMMAND_CONFIGURE, ID_COMMAND_CLOSE, ID_COMMAND_TGSWEEP}, measurements)},
        {"Closed", false, true, false, Join({ID_COMMAND_INITIALIZE}, measurements)},
        {"ClosedWithGenerator", false, true, true,
         Join({ID_COMMAND_INITIALIZE, ID_COMMAND_TGSWEEP}, measurements)},
    };
}

}  // namespace

void PrintTo(const AvailabilityRow& row, std::ostream* os) {
    *os << row.name;
}

const std::vector<AvailabilityRow>& AvailabilityTable() {
    static const std::vector<AvailabilityRow> table = MakeTable();
    return table;
}

// An id that is missing from the matching row counts as disabled, as does any id outside the menu.
bool StateTableEnables(const CSweepDemoDoc& doc, unsigned id) {
    for (const AvailabilityRow& row : AvailabilityTable()) {
        if (row.initialized == doc.m_bInitialized && row.configured == doc.m_bConfigured &&
            row.tgPresent == doc.m_bTGPresent) {
            return std::ranges::find(row.enabled, id) != row.enabled.end();
        }
    }
    return false;
}
