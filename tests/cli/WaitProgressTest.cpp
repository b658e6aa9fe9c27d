// The waiting line of the command-line runner: shown on a terminal once a call takes a while,
// wiped afterwards; never written to a file or a pipe, never for a quick call.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "WaitProgress.h"

namespace {

using std::chrono::milliseconds;

// A stream whose text the test reads back, written through a pipe so that a call can wait for
// the line to arrive.
class PipeStream {
public:
    PipeStream() {
        EXPECT_EQ(pipe(m_fds), 0);
        m_stream = fdopen(m_fds[1], "w");
    }
    ~PipeStream() {
        if (m_stream != nullptr) std::fclose(m_stream);
        close(m_fds[0]);
    }
    std::FILE* Stream() const { return m_stream; }
    // Reads until `count` bytes have come.
    std::string Read(size_t count) const {
        std::string text;
        char byte = 0;
        while (text.size() < count && read(m_fds[0], &byte, 1) == 1) text += byte;
        return text;
    }
    // Everything written, once the stream is closed.
    std::string Rest() {
        std::fclose(m_stream);
        m_stream = nullptr;
        return Read(SIZE_MAX);
    }

private:
    int m_fds[2] = {-1, -1};
    std::FILE* m_stream = nullptr;
};

const std::string kLine = "\r\033[KInitializing the analyzer\u2026 0 s";
const std::string kNextLine = "\r\033[KInitializing the analyzer\u2026 1 s";
const std::string kWipe = "\r\033[K";

TEST(WaitProgress, OnATerminalALongCallShowsWhatItWaitsForEachSecondAndWipesItAfter) {
    PipeStream out;
    const WaitProgress progress(out.Stream(), true, milliseconds(0));
    std::string seenDuringTheCall;
    std::thread::id caller;
    progress.Run("Initializing the analyzer", [&] {
        seenDuringTheCall = out.Read(kLine.size() + kNextLine.size());
        caller = std::this_thread::get_id();
    });
    EXPECT_EQ(seenDuringTheCall, kLine + kNextLine);
    EXPECT_EQ(out.Rest(), kWipe);
    EXPECT_EQ(caller, std::this_thread::get_id());
}

struct QuietCase {
    const char* name;
    bool terminal;
    milliseconds delay;
    milliseconds callTakes;
};

class WaitProgressQuiet : public ::testing::TestWithParam<QuietCase> {};

TEST_P(WaitProgressQuiet, WritesNothing) {
    PipeStream out;
    const WaitProgress progress(out.Stream(), GetParam().terminal, GetParam().delay);
    bool called = false;
    progress.Run("Taking the slow sweep", [&] {
        std::this_thread::sleep_for(GetParam().callTakes);
        called = true;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(out.Rest(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitProgressQuiet,
    ::testing::Values(QuietCase{"a_pipe_or_file", false, milliseconds(0), milliseconds(50)},
                      QuietCase{"a_quick_call", true, milliseconds(60000), milliseconds(0)}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
