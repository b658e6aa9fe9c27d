/*
 * Scans the command line for the two options that only print, and answers with an exit status when
 * it finds one. Without one the result is empty, which tells the caller to go on with the normal
 * start. The whole line is read before anything is printed, so the order of the options does not
 * matter.
 */
#include "InformationOptions.h"

#include <string_view>

#include "InstrumentLibrary.h"
#include "VersionRecord.h"

namespace {

constexpr const char* kHelp =
    R"(Usage: sweepdemo [FILE]
       sweepdemo /p FILE
       sweepdemo /pt FILE PRINTER

SweepDemo shows what the RV80 spectrum analyzer and its NQ80 tracking generator measure, through
the instrument library libxemba.so.1: the simulated analyzer built with the program, or a real
instrument's library put first on LD_LIBRARY_PATH.

  FILE               open this trace file in the window: one that File, Save As wrote, or a
                     CSV of sweepdemo-cli (a log of sweeps opens at its last sweep)
  /p FILE            print its trace on the default printer and end, without a window; the
                     job carries the file's name as its title
  /pt FILE PRINTER   print it on the printer of that name and end; a PRINTER whose name ends
                     in .pdf is a PDF file to make instead
  -p, -pt            the same as /p and /pt
  --                 the words after it are file and printer names, even if they start with -
  -h, --help         show this help and end
  --version          show the version and the instrument library in use, and end

Qt's own options (-platform, -style, -display, ...) work as in any Qt program. Any other option
is ignored with a warning. The exit status is 0, or 1 when the start or a print failed.

File, Save and Save As write the trace as the CSV that sweepdemo-cli writes. sweepdemo-cli
takes the same measurements without a window; see sweepdemo-cli --help.
)";

}  // namespace

std::optional<int> AnswerInformationOptions(int argc, char** argv, std::FILE* out) {
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Words after this are file names: "sweepdemo -- --help" goes on to a normal start.
        if (argument == "--") break;
        // Only whole words match. Both flags are gathered rather than answered on sight, so that
        // "--version -h" still prints the help.
        help = help || argument == "-h" || argument == "--help";
        version = version || argument == "--version";
    }
    if (help) {
        std::fputs(kHelp, out);
    } else if (version) {
        std::fprintf(out, "sweepdemo %s, %s\n", GetVersionRecord().productVersionText,
                     DescribeInstrumentLibrary().c_str());
        // Said, not acted on: the version is answered all the same.
        if (const auto refusal = CheckInstrumentLibrary()) {
            // Goes to standard error, so that `out` carries the version line alone, and leaves the
            // exit status as it is.
            std::fprintf(stderr, "sweepdemo: %s\n", refusal->c_str());
        }
    } else {
        return std::nullopt;
    }
    // The output is buffered, so a failed write, as on a full disk, may show only when it is
    // flushed; the status is then 1.
    return std::fflush(out) == 0 ? 0 : 1;
}
