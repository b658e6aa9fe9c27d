// What the server's tests stand on: sweepdemo-cli serve on the simulator in the background, on a
// port of its own choosing, and clients that talk to it over loopback.
#ifndef SWEEPDEMO_TESTS_SCPI_SERVERFIXTURE_H
#define SWEEPDEMO_TESTS_SCPI_SERVERFIXTURE_H

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ScratchFolder.h"
#include "SpawnedProgram.h"

// How long a test waits for the server before it fails: far longer than any answer of a working
// server takes, on a loaded machine and under the sanitizers too.
inline constexpr std::chrono::seconds kPatience(30);

// Whether `condition` holds within kPatience, looked at every 10 ms.
bool Eventually(const std::function<bool()>& condition);

// One client: lines out, lines in, blocking. A server that does not take or answer a message
// within kPatience fails the test with a message, and every client of the test then gives up at
// once, so that a server that stopped answering ends the test rather than holding it.
class Client {
public:
    explicit Client(uint16_t port);
    // Sends the message with its newline; false once the server closed the connection.
    bool Send(const std::string& message);
    // The next response line without its newline; nothing once the server closed.
    std::optional<std::string> ReadLine();
    std::string Query(const std::string& message);
    // Bytes that have arrived and not been read.
    size_t Waiting();
    void Close();

    // For each test's start: its clients wait for the server again.
    static void Reset() { m_gaveUp = false; }

private:
    std::optional<std::string> ReadLineFor(const std::string& what);
    // Runs the operation started on the client's context to its end, and true; false when the
    // server let kPatience pass (the test fails with `what`, and the connection is closed) or
    // another client of the test gave up before.
    bool Complete(const std::string& what);

    static std::atomic<bool> m_gaveUp;
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    asio::streambuf m_incoming;
};

class ServerTest : public ScratchFolderTest {
protected:
    ServerTest() : ScratchFolderTest("scpi-server") {}
    void SetUp() override;
    void TearDown() override;

    // Starts the server with these simulator settings added; the port it listens on, or 0 if it
    // ended before it said so.
    uint16_t StartServer(const EnvironmentChanges& environment = {});
    // Sends SIGTERM; the exit status once it ended within kPatience.
    std::optional<int> Stop();
    std::string Log() const;

    std::unique_ptr<BackgroundProgram> m_server;
};

#endif
