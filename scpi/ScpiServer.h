// The analyzer as a SCPI instrument on TCP: each connection's messages are framed, parsed and
// run in order; those that need the instrument wait their turn on the one instrument thread,
// while the rest are answered at once on the network thread. At most kMaxConnections at once;
// one line on the log for each connection and each refused message or connection.
#ifndef SWEEPDEMO_SCPI_SCPISERVER_H
#define SWEEPDEMO_SCPI_SCPISERVER_H

#include <asio.hpp>
#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include "Analyzer.h"
#include "InstrumentQueue.h"
#include "ServerLimits.h"

namespace scpi {

class Connection;

class ScpiServer {
public:
    // Listens on `endpoint` at once (port 0 picks a free one); throws asio::system_error if it
    // cannot.
    ScpiServer(Analyzer& analyzer, const asio::ip::tcp::endpoint& endpoint, std::FILE* log);
    ~ScpiServer();

    // Where it listens: "127.0.0.1:5025", "[::1]:5025".
    std::string Address() const;
    // Serves until SIGINT, SIGTERM or SIGHUP: the network on a thread of its own, the
    // instrument's jobs on the calling thread. Returns once the job under way has ended and every
    // client is disconnected.
    void Run();

    // For the connections, on the network thread.
    asio::io_context& Network() { return m_io; }
    Analyzer& Instrument() { return m_analyzer; }
    InstrumentQueue& Queue() { return m_queue; }
    void Log(const std::string& line);
    void Forget(const std::shared_ptr<Connection>& connection);

private:
    void Accept();
    void Shutdown(int signal);

    Analyzer& m_analyzer;
    std::FILE* m_log;
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    asio::signal_set m_signals;
    InstrumentQueue m_queue;
    std::set<std::shared_ptr<Connection>> m_connections;
    bool m_stopping = false;
};

}  // namespace scpi

#endif
