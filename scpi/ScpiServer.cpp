/*
 * Accepts clients on a network thread while the instrument's jobs run on the thread that called
 * Run. The constructor already listens; Run arms the signals and the first accept, starts the
 * network thread and then works the queue until Shutdown stops it. The set of connections and the
 * stopping flag are used by handlers of the one io_context, which a single thread runs, so they
 * have no lock.
 */
#include "ScpiServer.h"

#include <unistd.h>

#include <csignal>
#include <thread>

#include "Connection.h"

namespace scpi {
namespace {

std::string EndpointText(const asio::ip::tcp::endpoint& endpoint) {
    const asio::ip::address address = endpoint.address();
    // An IPv6 address has colons of its own; the brackets keep the port apart.
    const std::string host =
        address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
    return host + ":" + std::to_string(endpoint.port());
}

}  // namespace

ScpiServer::ScpiServer(Analyzer& analyzer, const asio::ip::tcp::endpoint& endpoint, std::FILE* log)
    : m_analyzer(analyzer), m_log(log), m_acceptor(m_io), m_signals(m_io, SIGINT, SIGTERM, SIGHUP) {
    m_acceptor.open(endpoint.protocol());
    // Has to be set before bind, so that a restart can take the port while old connections still
    // linger in the system.
    m_acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    m_acceptor.bind(endpoint);
    m_acceptor.listen();
}

ScpiServer::~ScpiServer() = default;

std::string ScpiServer::Address() const {
    // Asked of the socket and not of the constructor's argument, so port 0 shows as the port
    // really picked.
    return EndpointText(m_acceptor.local_endpoint());
}

void ScpiServer::Log(const std::string& line) {
    std::fprintf(m_log, "sweepdemo-cli serve: %s\n", line.c_str());
    std::fflush(m_log);
}

void ScpiServer::Forget(const std::shared_ptr<Connection>& connection) {
    m_connections.erase(connection);
}

void ScpiServer::Accept() {
    m_acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (error) {
            // Closing the acceptor ends the pending accept with an error, and m_stopping tells
            // that from a passing failure, after which accepting goes on.
            if (!m_stopping) Accept();
            return;
        }
        // The client may be gone already; the error code keeps that from throwing out of the
        // handler.
        asio::error_code ignored;
        const asio::ip::tcp::endpoint remote = socket.remote_endpoint(ignored);
        const std::string peer = EndpointText(remote);
        if (m_connections.size() >= kMaxConnections) {
            Log("refused a connection from " + peer + ": " + std::to_string(kMaxConnections) +
                " clients are connected");
            socket.close(ignored);
        } else {
            Log("connection from " + peer);
            auto connection = std::make_shared<Connection>(*this, std::move(socket), peer);
            // The set shares ownership of the connection until Forget takes it out.
            m_connections.insert(connection);
            connection->Start();
        }
        Accept();
    });
}

void ScpiServer::Shutdown(int signal) {
    if (m_stopping) {
        // A second signal does not wait for the library call under way.
        _exit(128 + signal);
    }
    // Set before the acceptor closes, because the handler in Accept reads it.
    m_stopping = true;
    Log("stopping on signal " + std::to_string(signal));
    asio::error_code ignored;
    m_acceptor.close(ignored);
    // Closing forgets each one: walk a copy.
    const auto open = m_connections;
    for (const auto& connection : open) connection->Close();
    m_queue.Stop();
    // A wait delivers one signal only; this one catches the second, which exits at once.
    m_signals.async_wait([this](const asio::error_code& error, int again) {
        if (!error) Shutdown(again);
    });
}

void ScpiServer::Run() {
    m_signals.async_wait([this](const asio::error_code& error, int signal) {
        if (!error) Shutdown(signal);
    });
    Accept();
    std::thread network([this] { m_io.run(); });
    m_queue.RunUntilStopped([this] {
        if (!m_analyzer.Settings().continuous) return false;
        if (auto error = m_analyzer.Sweep(true)) {
            Log("continuous sweep failed: " + FormatError(*error));
            // Without this a lasting failure would be swept and logged again and again.
            m_analyzer.Change([](AnalyzerSettings& s) -> std::optional<Error> {
                s.continuous = false;
                return std::nullopt;
            });
        }
        return true;
    });
    // The signal wait is still pending and would keep run() from returning, so the context is
    // stopped before the join.
    m_io.stop();
    network.join();
}

}  // namespace scpi
