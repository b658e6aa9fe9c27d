#include "ServerFixture.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

constexpr char kListening[] = "listening on 127.0.0.1:";

}  // namespace

Client::Client(uint16_t port) : m_socket(m_io) {
    m_socket.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
}

bool Client::Send(const std::string& message) {
    asio::error_code error;
    asio::write(m_socket, asio::buffer(message + "\n"), error);
    return !error;
}

std::optional<std::string> Client::ReadLine() {
    asio::error_code error;
    const size_t length = asio::read_until(m_socket, m_incoming, '\n', error);
    if (error) return std::nullopt;
    std::string line(
        asio::buffers_begin(m_incoming.data()),
        asio::buffers_begin(m_incoming.data()) + static_cast<std::ptrdiff_t>(length) - 1);
    m_incoming.consume(length);
    return line;
}

std::string Client::Query(const std::string& message) {
    if (!Send(message)) return "(closed)";
    return ReadLine().value_or("(closed)");
}

size_t Client::Waiting() {
    asio::error_code error;
    return m_incoming.size() + m_socket.available(error);
}

void Client::Close() {
    asio::error_code ignored;
    m_socket.close(ignored);
}

void ServerTest::TearDown() {
    if (m_server && m_server->Running()) Stop();
    m_server.reset();
    ScratchFolderTest::TearDown();
}

uint16_t ServerTest::StartServer(const EnvironmentChanges& environment) {
    EnvironmentChanges changes = environment;
    changes.emplace("XEMBA_SIM_INIT_TIME_S", "0");
    m_server = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{SWEEPDEMO_CLI_PATH, "serve", "--listen", "127.0.0.1:0"}, m_dir,
        changes);
    // It says where it listens once the analyzer is ready; the test waits for that line, or for
    // the program to end.
    for (;;) {
        const std::string log = Log();
        const size_t at = log.find(kListening);
        if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
            return static_cast<uint16_t>(std::stoi(log.substr(at + sizeof kListening - 1)));
        }
        if (!m_server->Running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<int> ServerTest::Stop() {
    kill(m_server->Pid(), SIGTERM);
    return m_server->Wait(std::chrono::minutes(1));
}

std::string ServerTest::Log() const {
    return ReadWholeFile(m_dir / "stderr");
}
