// Reads the scenario from a key = value file named by XEMBA_SIM_CONFIG and from XEMBA_SIM_<KEY>
// environment variables, which win over the file. A bad value keeps the earlier one and adds a
// note saying why.
#ifndef SWEEPDEMO_SIMULATOR_SETTINGSREADER_H
#define SWEEPDEMO_SIMULATOR_SETTINGSREADER_H

#include <string>
#include <vector>

#include "Scenario.h"

namespace xemba_sim {

struct Settings {
    Scenario scenario;
    std::vector<std::string> notes;  // one line per ignored setting
};

class SettingsReader {
public:
    static Settings Read();
};

}  // namespace xemba_sim

#endif
