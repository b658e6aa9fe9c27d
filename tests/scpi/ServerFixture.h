// What the server's tests stand on: sweepdemo-cli serve on the simulator in the background, on a
// port of its own choosing, and clients that talk to it over loopback.
#ifndef SWEEPDEMO_TESTS_SCPI_SERVERFIXTURE_H
#define SWEEPDEMO_TESTS_SCPI_SERVERFIXTURE_H

#include <asio.hpp>
#include <memory>
#include <optional>
#include <string>

#include "ScratchFolder.h"
#include "SpawnedProgram.h"

// One client: lines out, lines in, blocking.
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

private:
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    asio::streambuf m_incoming;
};

class ServerTest : public ScratchFolderTest {
protected:
    ServerTest() : ScratchFolderTest("scpi-server") {}
    void TearDown() override;

    // Starts the server with these simulator settings added; the port it listens on, or 0 if it
    // ended before it said so.
    uint16_t StartServer(const EnvironmentChanges& environment = {});
    // Sends SIGTERM; the exit status once it ended.
    std::optional<int> Stop();
    std::string Log() const;

    std::unique_ptr<BackgroundProgram> m_server;
};

#endif
