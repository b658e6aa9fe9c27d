// The nine commands of the Command menu, and the one table of which of them each combination of
// the document's instrument flags enables. The document tests check every row; long random runs
// check the routing against it after every command.
#ifndef SWEEPDEMO_TESTS_COMMANDAVAILABILITY_H
#define SWEEPDEMO_TESTS_COMMANDAVAILABILITY_H

#include <array>
#include <ostream>
#include <vector>

class CSweepDemoDoc;

extern const std::array<unsigned, 9> kMenuCommands;

struct AvailabilityRow {
    const char* name;
    bool initialized;
    bool configured;
    bool tgPresent;
    std::vector<unsigned> enabled;  // the menu commands these flags enable
};

void PrintTo(const AvailabilityRow& row, std::ostream* os);

// One row for each combination of the three flags.
const std::vector<AvailabilityRow>& AvailabilityTable();

// The table's row for the document's flags enables the command.
bool StateTableEnables(const CSweepDemoDoc& doc, unsigned id);

#endif
