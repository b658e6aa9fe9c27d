// The command line split into options and positional arguments, byte for byte as the system
// passed them (a file name need not be valid UTF-8). An option that takes a value reads it as
// "--name value" or "--name=value"; "-h" is "--help"; "--" ends the options.
#ifndef SWEEPDEMO_CLI_ARGUMENTSCAN_H
#define SWEEPDEMO_CLI_ARGUMENTSCAN_H

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct ScannedArguments {
    // "--csv" and its value, in the order given; a flag has no value.
    std::vector<std::pair<std::string, std::optional<std::string>>> options;
    std::vector<std::string> positional;
    std::vector<std::string> unknown;  // as typed: "--bogus", "-x"
    std::optional<std::string> error;  // the first misuse: "Missing value after '--csv'."
};

// `flags` and `valued` name the options, dashes included ("--yes", "--csv").
ScannedArguments ScanArguments(const std::vector<std::string>& args,
                               const std::set<std::string>& flags,
                               const std::set<std::string>& valued);

#endif
