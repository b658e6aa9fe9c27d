#include "ServerFixture.h"

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

namespace {

constexpr char kListening[] = "listening on 127.0.0.1:";

}  // namespace

Client::Client(uint16_t port) : socket_(io_) {
    socket_.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
}

bool Client::Send(const std::string& message) {
    asio::error_code error;
    asio::write(socket_, asio::buffer(message + "\n"), error);
    return !error;
}

std::optional<std::string> Client::ReadLine() {
    asio::error_code error;
    const size_t length = asio::read_until(socket_, incoming_, '\n', error);
    if (error) return std::nullopt;
    std::string line(
        asio::buffers_begin(incoming_.data()),
        asio::buffers_begin(incoming_.data()) + static_cast<std::ptrdiff_t>(length) - 1);
    incoming_.consume(length);
    return line;
}

std::string Client::Query(const std::string& message) {
    if (!Send(message)) return "(closed)";
    return ReadLine().value_or("(closed)");
}

size_t Client::Waiting() {
    asio::error_code error;
    return incoming_.size() + socket_.available(error);
}

void Client::Close() {
    asio::error_code ignored;
    socket_.close(ignored);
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
    for (;;) {
        const std::string log = Log();
        const size_t at = log.find(kListening);
        if (at != std::string::npos && log.find('\n', at) != std::string::npos) {
            return static_cast<uint16_t>(std::stoi(log.substr(at + sizeof kListening - 1)));
        }
        if (!server_->Running()) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::optional<int> ServerTest::Stop() {
    kill(server_->Pid(), SIGTERM);
    return server_->Wait(std::chrono::minutes(1));
}

std::string ServerTest::Log() const {
    return ReadWholeFile(dir_ / "stderr");
}
