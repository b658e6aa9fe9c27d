/*
 * Sorts the arguments in one pass from left to right into options, positional arguments and
 * unknown names. Scanning goes on after a misuse or an unknown name, and only the first misuse is
 * kept. A caller must therefore look at the error and the unknown names before it acts on the
 * options.
 */
#include "ArgumentScan.h"

namespace {

void Misuse(ScannedArguments& scanned, const std::string& message) {
    if (!scanned.error) scanned.error = message;
}

}  // namespace

ScannedArguments ScanArguments(const std::vector<std::string>& args,
                               const std::set<std::string>& flags,
                               const std::set<std::string>& valued) {
    ScannedArguments scanned;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            scanned.positional.insert(scanned.positional.end(), args.begin() + long(i) + 1,
                                      args.end());
            break;
        }
        // An empty argument and a lone "-" are positional.
        if (arg.size() < 2 || arg[0] != '-') {
            scanned.positional.push_back(arg);
        } else if (arg[1] != '-') {
            if (arg == "-h") {
                scanned.options.emplace_back("--help", std::nullopt);
            } else {
                scanned.unknown.push_back(arg.substr(0, 2));
            }
        } else {
            // Only the first equals sign splits: "--csv=a=b" gives "--csv" the value "a=b".
            const size_t equals = arg.find('=');
            const std::string name = arg.substr(0, equals);
            if (flags.count(name) != 0) {
                if (equals != std::string::npos)
                    Misuse(scanned, "Unexpected value after '" + name + "'.");
                scanned.options.emplace_back(name, std::nullopt);
            } else if (valued.count(name) == 0) {
                scanned.unknown.push_back(name);
            } else if (equals != std::string::npos) {
                scanned.options.emplace_back(name, arg.substr(equals + 1));
            } else if (i + 1 < args.size()) {
                // The next argument is taken even if it starts with a dash, and the increment
                // keeps it from being scanned again.
                scanned.options.emplace_back(name, args[++i]);
            } else {
                Misuse(scanned, "Missing value after '" + name + "'.");
            }
        }
    }
    return scanned;
}
