// The program's side of the instrument host, the child process that loads libxemba.so.1 and
// makes its calls. It starts with the first question asked of it (the check at start, as a rule),
// or earlier where the program has other work to overlap it with (the window, while Qt starts),
// and lives until the program ends or a call loses it; the next call then starts a new one. The
// host shares this process's process-death fate: it ends with the program however that ends.
#ifndef SWEEPDEMO_INSTRUMENT_INSTRUMENTHOST_H
#define SWEEPDEMO_INSTRUMENT_INSTRUMENTHOST_H

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "HostProtocol.h"

class InstrumentHost {
public:
    static InstrumentHost& Get();
    ~InstrumentHost();
    InstrumentHost(const InstrumentHost&) = delete;
    InstrumentHost& operator=(const InstrumentHost&) = delete;

    // What a lost call is called in its message, and what its buffers held.
    struct CallTitle {
        const char* name;                             // "XEMBA_GetFastSweep"
        int64_t capacities[xemba::kMaxBuffers] = {};  // in elements
        const char* elements[xemba::kMaxBuffers] = {};
    };

    // Makes the request, with one descriptor for each buffer it carries, and returns the reply;
    // the text that came with it goes to `text`. Throws InstrumentLost, naming the call and the
    // cause, when the host ends before replying.
    xemba::host::Reply Exchange(const xemba::host::Request& request, const int* fds, size_t fdCount,
                                const CallTitle& title, std::string* text = nullptr);

    // Starts the host now, if none runs, without waiting for it: its start overlaps the program's
    // own, and the first question waits for it as it would for one it started itself. A host that
    // cannot be started here is tried again, and its failure told, at that first question.
    void StartEarly();
    // Whether a host process was ever started: a host that could not load the library ends before
    // it answers anything.
    bool Started() const { return m_started.load(); }
    // Ends the host of the call under way, if any: that call fails. Safe from any thread.
    void StopCall();
    // Asked several times a second while a call waits; true stops it as StopCall does.
    void SetCallCutoff(std::function<bool()> cutoff);

private:
    InstrumentHost() = default;
    void Start();
    void Ended();
    [[noreturn]] void ThrowLost(const CallTitle& title, int wrotePast);

    std::mutex m_mutex;
    int m_socket = -1;
    std::atomic<pid_t> m_pid{0};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_started{false};
    std::function<bool()> m_cutoff;
    std::vector<char> m_packet;  // a reply as it arrives
    int m_status = 0;
};

#endif
