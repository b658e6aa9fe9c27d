// One client of the server, on the network thread: its socket, the messages it sent that have not
// run yet, its session, and the responses on their way out. It reads only while it has nothing to
// run and little to send, so that a client cannot make it hold more than about one message.
#ifndef SWEEPDEMO_SCPI_CONNECTION_H
#define SWEEPDEMO_SCPI_CONNECTION_H

#include <array>
#include <asio.hpp>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "MessageFramer.h"
#include "MessageRun.h"
#include "ServerLimits.h"
#include "Session.h"

namespace scpi {

class ScpiServer;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(ScpiServer& server, asio::ip::tcp::socket socket, std::string peer);

    void Start();
    // Closes the socket; a tracking sweep waiting for this client's device is abandoned.
    void Close();
    const std::string& Peer() const { return m_peer; }

private:
    // Where a tracking sweep that waits for the device gets this client's messages.
    struct DeviceWait {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<MessageRun> message;
        bool abandoned = false;
        bool accepting = true;  // false once an ABORt ended the sweep
    };

    void Read();
    void RunPending();
    // While a tracking sweep waits for this client's device: the next pending message goes to
    // it. False, and the message stays pending, once the wait has ended.
    bool HandToDeviceWait();
    void RefuseOverlong();
    void RunOnInstrument(MessageRun run);
    // On the instrument thread, once the thru is measured: the rest of `current`, then the
    // client's messages, each while the sweep waits for the device; returns once TGENerator:DUT
    // came, with the rest of a later message that held it in `continuation`.
    void AwaitDevice(MessageRun& current, std::optional<MessageRun>& continuation);
    // Back on the network thread after a job: its response lines, then the next message.
    void Finished(std::vector<std::string> lines);
    void LogRefusal(const MessageRun& run);
    void Send(std::string line);
    void Write();

    ScpiServer& m_server;
    asio::ip::tcp::socket m_socket;
    std::string m_peer;
    std::array<char, 65536> m_buffer{};
    MessageFramer m_framer{kMaxMessageBytes};
    std::deque<FramedMessage> m_pending;
    Session m_session;
    bool m_busy = false;  // a message of this client is with the instrument thread
    bool m_reading = false;
    std::atomic<bool> m_closed = false;
    std::shared_ptr<DeviceWait> m_deviceWait;  // while a tracking sweep waits for the device
    std::deque<std::string> m_outgoing;
    size_t m_outgoingBytes = 0;
    bool m_writing = false;
};

}  // namespace scpi

#endif
