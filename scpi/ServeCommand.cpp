/*
 * Takes the serve command from its arguments to its exit status: it reads the listen address,
 * resolves it, opens the analyzer and serves until a signal. The command line, the library and the
 * address are checked before the analyzer is opened, so a mistake there never touches it. Once
 * Open has been tried, each return goes through Close first. Failures are told on stderr.
 */
#include "ServeCommand.h"

#include <cstdio>

#include "Analyzer.h"
#include "InstrumentLibrary.h"
#include "ListenAddress.h"
#include "ScpiServer.h"
#include "TerminationSignals.h"

namespace {

int Fail(const std::string& message, int status) {
    std::fprintf(stderr, "sweepdemo-cli serve: %s\n", message.c_str());
    return status;
}

std::optional<asio::ip::tcp::endpoint> Resolve(const scpi::ListenAddress& address,
                                               std::string& error) {
    // A literal address needs no lookup; only when it does not parse is the host resolved as a
    // name.
    asio::error_code code;
    const asio::ip::address ip = asio::ip::make_address(address.host, code);
    if (!code) return asio::ip::tcp::endpoint(ip, address.port);
    asio::io_context io;
    asio::ip::tcp::resolver resolver(io);
    const auto results = resolver.resolve(address.host, std::to_string(address.port),
                                          asio::ip::tcp::resolver::passive, code);
    if (code || results.empty()) {
        error = "cannot find the address " + address.host + ": " + code.message();
        return std::nullopt;
    }
    // A name may have several addresses; the server listens on the first alone.
    return results.begin()->endpoint();
}

}  // namespace

const char* ServeUsageText() {
    return "Usage: sweepdemo-cli serve [--listen HOST:PORT]\n"
           "Serves the analyzer as a SCPI instrument over TCP (default 127.0.0.1:5025; port 0\n"
           "picks a free one) until SIGINT or SIGTERM.\n";
}

int RunServeCommand(const std::vector<std::string>& args) {
    scpi::ListenAddress listen;
    for (size_t k = 0; k < args.size(); ++k) {
        std::string value;
        // The value is the next argument, and the increment keeps the loop from reading it again
        // as an option. A --listen with nothing after it ends as an unknown argument.
        if (args[k] == "--listen" && k + 1 < args.size()) {
            value = args[++k];
        } else if (args[k].rfind("--listen=", 0) == 0) {
            // 9 is the length of "--listen=".
            value = args[k].substr(9);
        } else if (args[k] == "--help") {
            std::fputs(ServeUsageText(), stdout);
            return 0;
        } else {
            return Fail("unknown argument \"" + args[k] + "\"\n" + ServeUsageText(), 2);
        }
        const auto parsed = scpi::ParseListenAddress(value);
        if (!parsed) return Fail("--listen takes HOST:PORT, not \"" + value + "\"", 2);
        // With several --listen options the last one counts.
        listen = *parsed;
    }
    if (const auto refusal = CheckInstrumentLibrary()) return Fail(*refusal, 1);
    std::string error;
    const auto endpoint = Resolve(listen, error);
    if (!endpoint) return Fail(error, 1);

    scpi::Analyzer analyzer;
    if (const auto refusal = analyzer.Open()) {
        // Close is called after a refused Open too.
        analyzer.Close();
        return Fail("the analyzer cannot be used: " + *refusal, 1);
    }
    // A signal during Initialize ends the program once it returned.
    if (const int status = TerminationStatus()) {
        analyzer.Close();
        return status;
    }
    int status = 0;
    try {
        // The server refers to the analyzer and lives only inside the try block, so it is gone
        // before the analyzer is closed below.
        scpi::ScpiServer server(analyzer, *endpoint, stderr);
        std::fprintf(stderr, "listening on %s\n", server.Address().c_str());
        std::fflush(stderr);
        server.Run();
    } catch (const asio::system_error& e) {
        status = Fail("cannot listen on " + listen.host + ":" + std::to_string(listen.port) + ": " +
                          e.code().message(),
                      1);
    }
    analyzer.Close();
    return status;
}
