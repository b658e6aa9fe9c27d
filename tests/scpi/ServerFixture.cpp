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
    const auto until = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::atomic<bool> Client::gaveUp_ = false;

Client::Client(uint16_t port) : socket_(io_) {
    asio::error_code error;
    socket_.async_connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port),
                          [&](const asio::error_code& e) { error = e; });
    if (!Complete("accept a connection on port " + std::to_string(port)) || error) Close();
}

bool Client::Complete(const std::string& what) {
    if (gaveUp_) {
        Close();
        io_.restart();
        io_.run();
        return false;
    }
    io_.restart();
    io_.run_for(kPatience);
    if (io_.stopped()) return true;
    ADD_FAILURE() << "the server did not " << what << " within " << kPatience.count() << " s";
    gaveUp_ = true;
    // Closing ends the operation, cancelled.
    Close();
    io_.run();
    return false;
}

bool Client::Send(const std::string& message) {
    const std::string line = message + "\n";
    asio::error_code error;
    asio::async_write(socket_, asio::buffer(line),
                      [&](const asio::error_code& e, size_t) { error = e; });
    return Complete("take " + Shown(message)) && !error;
}

std::optional<std::string> Client::ReadLine() {
    return ReadLineFor("send a response line");
}

std::optional<std::string> Client::ReadLineFor(const std::string& what) {
    asio::error_code error;
    size_t length = 0;
    asio::async_read_until(socket_, incoming_, '\n', [&](const asio::error_code& e, size_t n) {
        error = e;
        length = n;
    });
    if (!Complete(what) || error) return std::nullopt;
    std::string line(
        asio::buffers_begin(incoming_.data()),
        asio::buffers_begin(incoming_.data()) + static_cast<std::ptrdiff_t>(length) - 1);
    incoming_.consume(length);
    return line;
}

std::string Client::Query(const std::string& message) {
    if (!Send(message)) return "(closed)";
    return ReadLineFor("answer " + Shown(message)).value_or("(closed)");
}

size_t Client::Waiting() {
    asio::error_code error;
    return incoming_.size() + socket_.available(error);
}

void Client::Close() {
    asio::error_code ignored;
    socket_.close(ignored);
}

void ServerTest::SetUp() {
    ScratchFolderTest::SetUp();
    Client::Reset();
}

void ServerTest::TearDown() {
    if (server_ && server_->Running()) Stop();
    server_.reset();
    ScratchFolderTest::TearDown();
}

uint16_t ServerTest::StartServer(const EnvironmentChanges& environment) {
    EnvironmentChanges changes = environment;
    changes.emplace("XEMBA_SIM_INIT_TIME_S", "0");
    server_ = std::make_unique<BackgroundProgram>(
        std::vector<std::string>{SWEEPDEMO_CLI_PATH, "serve", "--listen", "127.0.0.1:0"}, dir_,
        changes);
    // It says where it listens once the analyzer is ready; the test waits for that line, or for
    // the program to end.
    uint16_t port = 0;
    const bool said = Eventually([&] {
        const std::string log = Log();
        const size_t at = log.find(kListening);
        if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
            port = static_cast<uint16_t>(std::stoi(log.substr(at + sizeof kListening - 1)));
            return true;
        }
        return !server_->Running();
    });
    if (!said) {
        ADD_FAILURE() << "the server did not say where it listens within " << kPatience.count()
                      << " s";
    }
    return port;
}

std::optional<int> ServerTest::Stop() {
    kill(server_->Pid(), SIGTERM);
    return server_->Wait(kPatience);
}

std::string ServerTest::Log() const {
    return ReadWholeFile(dir_ / "stderr");
}
