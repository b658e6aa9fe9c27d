// sweepdemo-cli: measurements without a window, through the program's own document and view.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "CliMeasurement.h"
#include "CliOptions.h"
#include "InstrumentHost.h"
#include "InstrumentLibrary.h"
#include "ServeCommand.h"
#include "StoredPictures.h"
#include "TerminationSignals.h"
#include "VersionRecord.h"

namespace {

// Standard output carries the CSV alone: the CSV keeps a duplicate of it, and descriptor 1 goes
// to standard error for whatever else prints there (an instrument library may). Null when
// standard output is not open; it stays as it is when standard error is not.
std::FILE* TakeStandardOutput() {
    std::fflush(stdout);
    const int csv = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (csv < 0) return nullptr;
    if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
        close(csv);
        return stdout;
    }
    return fdopen(csv, "w");
}

// After the first SIGINT, SIGTERM or SIGHUP a call under way has a second to return; then its
// host is ended, the call fails, and the run ends by its own path with the signal's status.
bool CallCutOffBySignal() {
    using Clock = std::chrono::steady_clock;
    static std::optional<Clock::time_point> signalSeen;
    if (TerminationSignal() == 0) return false;
    if (!signalSeen) signalSeen = Clock::now();
    return Clock::now() - *signalSeen >= std::chrono::seconds(1);
}

}  // namespace

int main(int argc, char** argv) {
    InstallTerminationHandlers();
    InstrumentHost::Get().SetCallCutoff(CallCutOffBySignal);
    if (argc > 1 && std::string(argv[1]) == "serve") {
        return RunServeCommand(std::vector<std::string>(argv + 2, argv + argc));
    }
    const ParseResult parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (std::holds_alternative<HelpRequested>(parsed)) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    // A stored log is drawn without the instrument library.
    if (const auto* options = std::get_if<CliOptions>(&parsed);
        options != nullptr && options->storedPicture != StoredPicture::None) {
        return DrawStoredLog(*options);
    }
    // A command line that is refused starts no instrument host.
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::fprintf(stderr, "sweepdemo-cli: %s\nTry 'sweepdemo-cli --help' for more.\n",
                     usage->message.c_str());
        return 2;
    }
    // The library is checked before it is called; --version still names it.
    const std::optional<std::string> refusal = CheckInstrumentLibrary();
    if (std::holds_alternative<VersionRequested>(parsed)) {
        std::printf("sweepdemo-cli %s, %s\n", GetVersionRecord().productVersionText,
                    DescribeInstrumentLibrary().c_str());
        if (refusal) std::fprintf(stderr, "sweepdemo-cli: %s\n", refusal->c_str());
        return 0;
    }
    if (refusal) {
        std::fprintf(stderr, "sweepdemo-cli: %s\n", refusal->c_str());
        return 1;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    std::FILE* const standardOutput = TakeStandardOutput();

    CliMeasurement measurer(options, standardOutput);
    const int status = measurer.Run();
    // What the run completed is written, also when a signal or a refused sweep ended a series;
    // a signal that came at any time ends the program with its status.
    const int written = measurer.Write();
    const int closed = measurer.Close();
    if (const int ended = TerminationStatus()) return ended;
    return status != 0 ? status : written != 0 ? written : closed;
}
