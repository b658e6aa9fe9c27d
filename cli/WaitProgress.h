// What a command-line run is waiting for, on a terminal: once a call has taken longer than a
// moment, one line on the stream, rewritten in place each second ("Initializing the analyzer…
// 3 s"), and wiped when the call returns. On a file or a pipe it writes nothing.
#ifndef SWEEPDEMO_CLI_WAITPROGRESS_H
#define SWEEPDEMO_CLI_WAITPROGRESS_H

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

class WaitProgress {
public:
    // `terminal` says whether `stream` is a terminal; the line appears after `delay`.
    WaitProgress(std::FILE* stream, bool terminal,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(500));

    // Makes the call here and now, showing the line meanwhile.
    void Run(const std::string& waitingFor, const std::function<void()>& call) const;

private:
    std::FILE* m_stream;
    bool m_terminal;
    std::chrono::milliseconds m_delay;
};

#endif
