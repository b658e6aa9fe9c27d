#include "ScpiServer.h"

#include <unistd.h>

#include <csignal>
#include <thread>

#include "Connection.h"

namespace scpi {
namespace {

std::string EndpointText(const asio::ip::tcp::endpoint& endpoint) {
    const asio::ip::address address = endpoint.address();
    const std::string host =
        address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

}  // namespace

ScpiServer::ScpiServer(Analyzer& analyzer, const asio::ip::tcp::endpoint& endpoint, std::FILE* log)
    : analyzer_(analyzer), log_(log), acceptor_(io_), signals_(io_, SIGINT, SIGTERM, SIGHUP) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
}

ScpiServer::~ScpiServer() = default;

std::string ScpiServer::Address() const {
    return EndpointText(acceptor_.local_endpoint());
}

void ScpiServer::Log(const std::string& line) {
    std::fprintf(log_, "sweepdemo-cli serve: %s\n", line.c_str());
    std::fflush(log_);
}

void ScpiServer::Forget(const std::shared_ptr<Connection>& connection) {
    connections_.erase(connection);
}

void ScpiServer::Accept() {
    acceptor_.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error) {
            if (!stopping_) Accept();
            return;
        }
        asio::error_code ignored;
        const asio::ip::tcp::endpoint remote = socket.remote_endpoint(ignored);
        const std::string peer = EndpointText(remote);
        if (connections_.size() >= kMaxConnections) {
            Log("refused a connection from " + peer + ": " + std::to_string(kMaxConnections) +
                " clients are connected");
            socket.close(ignored);
        } else {
            Log("connection from " + peer);
            auto connection = std::make_shared<Connection>(*this, std::move(socket), peer);
            connections_.insert(connection);
            connection->Start();
        }
        Accept();
    });
}

void ScpiServer::Shutdown(int signal) {
    if (stopping_) {
        // A second signal does not wait for the library call under way.
        _exit(128 + signal);
    }
    stopping_ = true;
    Log("stopping on signal " + std::to_string(signal));
    asio::error_code ignored;
    acceptor_.close(ignored);
    // Closing forgets each one: walk a copy.
    const auto open = connections_;
    for (const auto& connection : open) connection->Close();
    queue_.Stop();
    signals_.async_wait([this](const asio::error_code& error, int again) {
        if (!error) Shutdown(again);
    });
}

void ScpiServer::Run() {
    signals_.async_wait([this](const asio::error_code& error, int signal) {
        if (!error) Shutdown(signal);
    });
    Accept();
    std::thread network([this] { io_.run(); });
    queue_.RunUntilStopped([this] {
        if (!analyzer_.Settings().continuous) return false;
        if (auto error = analyzer_.Sweep(true)) {
            Log("continuous sweep failed: " + FormatError(*error));
            analyzer_.Change([](AnalyzerSettings& s) -> std::optional<Error> {
                s.continuous = false;
                return std::nullopt;
            });
        }
        return true;
    });
    io_.stop();
    network.join();
}

}  // namespace scpi
