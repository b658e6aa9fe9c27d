/*
 * Steers libcups through environment variables, then asks whichever server they name. Both setup
 * functions go through one helper that changes the environment of the whole process, so one of
 * them has to run before anything connects. The queries use CUPS_HTTP_DEFAULT, the connection
 * libcups derives from those settings, and copy what they need into strings before the CUPS arrays
 * are freed.
 */
#include "PrintServer.h"

#include <cups/cups.h>

#include <cstdlib>
#include <thread>

namespace {

constexpr const char* kServerFolder = "SWEEPDEMO_PRINT_SERVER";

// A folder that never exists: Debian keeps the name for homes that are not there.
constexpr const char* kNowhere = "/nonexistent";

void UseServer(const std::string& socket) {
    setenv("CUPS_SERVER", socket.c_str(), 1);
    // The client settings (client.conf, lpoptions) of the machine are read from here.
    setenv("CUPS_SERVERROOT", kNowhere, 1);
    // Printers found on the network come through the system bus.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", (std::string("unix:path=") + kNowhere + "/bus").c_str(), 1);
    // An inherited PRINTER or LPDEST would otherwise override the server's own default queue.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
}

// Unset and empty both give "", which Named and UsePrivatePrintServer take as no private server.
std::string ServerFolder() {
    const char* folder = std::getenv(kServerFolder);
    return folder != nullptr ? folder : "";
}

}  // namespace

void UseNoPrintServer() {
    UseServer(std::string(kNowhere) + "/cups.sock");
}

bool UsePrivatePrintServer() {
    if (ServerFolder().empty()) {
        UseNoPrintServer();
        return false;
    }
    UseServer(ServerFolder() + "/cups.sock");
    return true;
}

bool PrivatePrintServer::Named() {
    return !ServerFolder().empty();
}

std::vector<PrintJob> PrivatePrintServer::Jobs() {
    cups_job_t* jobs = nullptr;
    // A failed query gives -1: the loop is skipped and the result is empty, as for a server
    // without jobs.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    std::vector<PrintJob> result;
    for (int i = 0; i < count; ++i) {
        // A cancelled or aborted job counts as not completed, so WaitUntilCompleted waits its
        // whole limit for one.
        result.push_back({jobs[i].id, jobs[i].dest, jobs[i].state == IPP_JSTATE_COMPLETED,
                          jobs[i].title != nullptr ? jobs[i].title : ""});
    }
    cupsFreeJobs(count, jobs);
    return result;
}

std::string PrivatePrintServer::DefaultQueue() {
    const char* name = cupsGetDefault2(CUPS_HTTP_DEFAULT);
    return name != nullptr ? name : "";
}

std::string PrivatePrintServer::RefusingQueue() {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::string refusing;
    for (int i = 0; i < count && refusing.empty(); ++i) {
        const char* accepting =
            cupsGetOption("printer-is-accepting-jobs", dests[i].num_options, dests[i].options);
        // A queue that does not report the option is not taken as refusing.
        if (accepting != nullptr && std::string(accepting) == "false") refusing = dests[i].name;
    }
    cupsFreeDests(count, dests);
    return refusing;
}

bool PrivatePrintServer::WaitUntilCompleted(int jobId, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // Asks before looking at the clock, so even a limit of 0 checks once.
    do {
        for (const PrintJob& job : Jobs()) {
            if (job.id == jobId && job.completed) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

std::string PrivatePrintServer::PageFolder() {
    return ServerFolder() + "/out";
}
