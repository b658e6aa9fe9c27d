// The print system the tests talk to. By default a test program asks for printers at a socket
// where nothing listens, with no client settings of the machine or the user read and no printer
// looked for on the network: no test sees the machine's printers, and every test sees none.
// tools/test.sh starts a private CUPS scheduler with a cups-pdf queue as its default and a queue
// that refuses every job, and names its folder in SWEEPDEMO_PRINT_SERVER; the tests of a real
// queue print there.
#ifndef SWEEPDEMO_TESTS_PRINTSERVER_H
#define SWEEPDEMO_TESTS_PRINTSERVER_H

#include <chrono>
#include <string>
#include <vector>

// Points this process, and every program it starts, at no print server. Call before Qt.
void UseNoPrintServer();
// Points them at the private server instead; false (and no print server) when none runs.
bool UsePrivatePrintServer();

struct PrintJob {
    int id = 0;
    std::string queue;
    bool completed = false;
    std::string title;  // the job's job-name
};

// What the private server holds.
class PrivatePrintServer {
public:
    // Whether tools/test.sh named one.
    static bool Named();
    // Every job of every queue, in any state.
    static std::vector<PrintJob> Jobs();
    static std::string DefaultQueue();
    // A queue that takes no job, or empty.
    static std::string RefusingQueue();
    // Whether the job completed within the time.
    static bool WaitUntilCompleted(int jobId, std::chrono::seconds limit);
    // The folder the cups-pdf queue writes its pages into.
    static std::string PageFolder();
};

#endif
