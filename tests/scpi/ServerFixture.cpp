/*
 * Runs the server as a background program and gives tests a blocking client with a time limit.
 * Each client operation is started asynchronously and then driven by Complete, which runs the
 * client's own context until the operation ends or kPatience is over. The first timeout sets a
 * flag shared by all clients, which makes their later operations fail without waiting. ServerTest
 * finds the port by reading the program's log and stops the program before its scratch folder is
 * torn down.
 */
#include "ServerFixture.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

constexpr char kListening[] = "listening on 127.0.0.1:";

// A message as a failure shows it: a long one cut short.
std::string Shown(const std::string& message) {
    constexpr size_t kShown = 60;
    if (message.size() <= kShown) return "\"" + message + "\"";
    return "\"" + message.substr(0, kShown) + "...\" (" + std::to_string(message.size()) +
           " bytes)";
}

}  // namespace

bool Eventually(const std::function<bool()>& condition) {
    // The condition is tested before the deadline on each turn, so it is looked at once more after
    // the last sleep.
    const auto until = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// Atomic because a test may run its clients on several threads; SetUp clears it.
std::atomic<bool> Client::m_gaveUp = false;

Client::Client(uint16_t port) : m_socket(m_io) {
    asio::error_code error;
    // The handler writes to a local by reference. That holds because Complete does not return
    // before the handler has run, on its failing paths too.
    m_socket.async_connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port),
                          [&](const asio::error_code& e) { error = e; });
    if (!Complete("accept a connection on port " + std::to_string(port)) || error) Close();
}

bool Client::Complete(const std::string& what) {
    if (m_gaveUp) {
        Close();
        m_io.restart();
        m_io.run();
        return false;
    }
    // A context that ran out of work stays stopped, and without a restart the next run would
    // return at once.
    m_io.restart();
    m_io.run_for(kPatience);
    // Stopped means out of work, so the operation has ended; running out of time leaves the
    // context unstopped.
    if (m_io.stopped()) return true;
    ADD_FAILURE() << "the server did not " << what << " within " << kPatience.count() << " s";
    m_gaveUp = true;
    // Closing ends the operation, cancelled.
    Close();
    m_io.run();
    return false;
}

bool Client::Send(const std::string& message) {
    const std::string line = message + "\n";
    asio::error_code error;
    asio::async_write(m_socket, asio::buffer(line),
                      [&](const asio::error_code& e, size_t) { error = e; });
    return Complete("take " + Shown(message)) && !error;
}

std::optional<std::string> Client::ReadLine() {
    return ReadLineFor("send a response line");
}

std::optional<std::string> Client::ReadLineFor(const std::string& what) {
    asio::error_code error;
    size_t length = 0;
    // The read may bring in bytes beyond the newline, which stay in m_incoming for the next call.
    // The length includes the newline, hence the 1 taken off below.
    asio::async_read_until(m_socket, m_incoming, '\n', [&](const asio::error_code& e, size_t n) {
        error = e;
        length = n;
    });
    if (!Complete(what) || error) return std::nullopt;
    std::string line(
        asio::buffers_begin(m_incoming.data()),
        asio::buffers_begin(m_incoming.data()) + static_cast<std::ptrdiff_t>(length) - 1);
    m_incoming.consume(length);
    return line;
}

std::string Client::Query(const std::string& message) {
    if (!Send(message)) return "(closed)";
    return ReadLineFor("answer " + Shown(message)).value_or("(closed)");
}

size_t Client::Waiting() {
    asio::error_code error;
    return m_incoming.size() + m_socket.available(error);
}

void Client::Close() {
    asio::error_code ignored;
    m_socket.close(ignored);
}

void ServerTest::SetUp() {
    ScratchFolderTest::SetUp();
    Client::Reset();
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
    uint16_t port = 0;
    const bool said = Eventually([&] {
        const std::string log = Log();
        const size_t at = log.find(kListening);
        // The log may be read while the line is half written; without the newline, port 51234
        // could be taken for 512.
        if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
            port = static_cast<uint16_t>(std::stoi(log.substr(at + sizeof kListening - 1)));
            return true;
        }
        // A program that has ended also stops the wait, leaving port at 0 without the timeout
        // failure below.
        return !m_server->Running();
    });
    if (!said) {
        ADD_FAILURE() << "the server did not say where it listens within " << kPatience.count()
                      << " s";
    }
    return port;
}

std::optional<int> ServerTest::Stop() {
    kill(m_server->Pid(), SIGTERM);
    return m_server->Wait(kPatience);
}

std::string ServerTest::Log() const {
    return ReadWholeFile(m_dir / "stderr");
}
