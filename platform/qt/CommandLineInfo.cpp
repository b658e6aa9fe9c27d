#include "CommandLineInfo.h"

#include <algorithm>
#include <cctype>

namespace {

// "/p", "-P", ...: the flag's name in lower case, or empty for an argument that is no flag.
// Only the two print flags are flags: any other word that starts with a slash is a path.
std::string FlagName(const std::string& argument) {
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) return {};
    std::string name = argument.substr(1);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "p" || name == "pt" ? name : std::string();
}

bool IsOption(const std::string& argument) {
    return argument.size() >= 2 && argument[0] == '-';
}

}  // namespace

void CCommandLineInfo::ParseArguments(const std::vector<std::string>& arguments) {
    int parameters = 0;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        const std::string flag = optionsEnded ? std::string() : FlagName(argument);
        if (flag == "p") {
            m_nShellCommand = FilePrint;
        } else if (flag == "pt") {
            m_nShellCommand = FilePrintTo;
        } else if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOption(argument)) {
            m_unknownOptions.push_back(argument);
        } else if (parameters == 0) {
            m_strFileName = argument;
            ++parameters;
        } else if (parameters == 1) {
            m_strPrinterName = argument;
            ++parameters;
        }
    }
    if (m_nShellCommand == FileNew && !m_strFileName.empty()) m_nShellCommand = FileOpen;
}
