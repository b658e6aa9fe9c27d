// What the command line asks for. No argument: a new document. A path: open it. "/p path":
// print it on the current printer and end. "/pt path printer": print it on that printer (an
// installed one, or a PDF file for a name ending in ".pdf") and end. "-p" and "-pt" work too;
// further arguments are ignored. Any other word that starts with a dash is an option this
// program does not know: it is set aside to be warned about. After "--" every word is a path or
// a printer. Qt's own options are taken out before this sees the line.
#ifndef SWEEPDEMO_PLATFORM_QT_COMMANDLINEINFO_H
#define SWEEPDEMO_PLATFORM_QT_COMMANDLINEINFO_H

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo };

    // The arguments after the program's name, as the system passed them.
    void ParseArguments(const std::vector<std::string>& arguments);
    // Whether the line asks to print and end (/p or /pt): then no window is ever shown.
    bool PrintsAndEnds() const {
        return m_nShellCommand == FilePrint || m_nShellCommand == FilePrintTo;
    }

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
    std::string m_strPrinterName;
    std::vector<std::string> m_unknownOptions;  // in the order given
};

#endif
