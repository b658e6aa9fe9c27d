#include "Connection.h"

#include <chrono>
#include <stdexcept>
#include <vector>

#include "ScpiServer.h"

namespace scpi {
namespace {

constexpr auto kAbortLookEvery = std::chrono::milliseconds(50);

const std::function<void()> kNoDeviceWait = [] {
    throw std::runtime_error("a further TGENerator:THRU needs a message of its own");
};

}  // namespace

Connection::Connection(ScpiServer& server, asio::ip::tcp::socket socket, std::string peer)
    : m_server(server), m_socket(std::move(socket)), m_peer(std::move(peer)) {}

void Connection::Start() {
    asio::error_code ignored;
    m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    Read();
}

void Connection::Close() {
    if (m_closed.exchange(true)) return;
    asio::error_code ignored;
    m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    m_socket.close(ignored);
    if (m_deviceWait) {
        {
            const std::lock_guard lock(m_deviceWait->mutex);
            m_deviceWait->abandoned = true;
        }
        m_deviceWait->changed.notify_one();
    }
    m_server.Log("closed " + m_peer);
    m_server.Forget(shared_from_this());
}

void Connection::Read() {
    if (m_closed || m_reading || m_busy || !m_pending.empty() ||
        m_outgoingBytes > kMaxOutgoingBytes) {
        return;
    }
    m_reading = true;
    m_socket.async_read_some(
        asio::buffer(m_buffer),
        [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
            self->m_reading = false;
            if (error) {
                self->Close();
                return;
            }
            std::vector<FramedMessage> messages;
            self->m_framer.Feed(std::string_view(self->m_buffer.data(), bytes), messages);
            for (FramedMessage& message : messages) self->m_pending.push_back(std::move(message));
            self->RunPending();
        });
}

void Connection::RunPending() {
    while (!m_closed && !m_busy && !m_pending.empty() && m_outgoingBytes <= kMaxOutgoingBytes) {
        if (m_deviceWait) {
            if (!HandToDeviceWait()) break;
            continue;
        }
        FramedMessage message = std::move(m_pending.front());
        m_pending.pop_front();
        if (message.overlong) {
            RefuseOverlong();
            continue;
        }
        MessageRun run(ParseProgramMessage(message.text));
        if (run.UsesInstrument()) {
            m_busy = true;
            RunOnInstrument(std::move(run));
            break;
        }
        run.Run(m_session, m_server.Instrument(), kNoDeviceWait);
        LogRefusal(run);
        Send(run.TakeResponse());
        if (m_server.Instrument().Settings().continuous) m_server.Queue().Wake();
    }
    Read();
}

bool Connection::HandToDeviceWait() {
    // The instrument thread works on the session while the wait has a message, and once it has
    // stopped accepting them: an ABORt ended the sweep, whose job is still putting its error on
    // the queue. Until that job is done, the client's messages stay pending.
    DeviceWait& wait = *m_deviceWait;
    std::optional<MessageRun> run;
    if (!m_pending.front().overlong) run.emplace(ParseProgramMessage(m_pending.front().text));
    {
        const std::lock_guard lock(wait.mutex);
        if (!wait.accepting) return false;
        m_pending.pop_front();
        if (!run) {
            // Refused here, under the wait's lock, so that the end of the sweep comes after it.
            RefuseOverlong();
            return true;
        }
        wait.message.emplace(std::move(*run));
    }
    m_busy = true;
    wait.changed.notify_one();
    return true;
}

void Connection::RefuseOverlong() {
    m_session.Push(Error{kCommandError, "the message is longer than 1048576 bytes"});
    m_server.Log("refused a message from " + m_peer + ": longer than 1048576 bytes");
}

void Connection::RunOnInstrument(MessageRun run) {
    auto job = [self = shared_from_this(), run = std::make_shared<MessageRun>(std::move(run))] {
        if (self->m_closed) return;
        std::optional<MessageRun> continuation;
        run->Run(self->m_session, self->m_server.Instrument(),
                 [&] { self->AwaitDevice(*run, continuation); });
        self->LogRefusal(*run);
        std::vector<std::string> lines{run->TakeResponse()};
        if (continuation) {
            continuation->Run(self->m_session, self->m_server.Instrument(), kNoDeviceWait);
            self->LogRefusal(*continuation);
            lines.push_back(continuation->TakeResponse());
        }
        // A tracking sweep's wait for the device ends with its job: the client's messages that
        // came after an ABORt ended it run now, after its answers and errors.
        asio::post(self->m_server.Network(), [self, lines = std::move(lines)]() mutable {
            self->m_deviceWait.reset();
            self->Finished(std::move(lines));
        });
    };
    m_server.Queue().Post(std::move(job));
}

void Connection::AwaitDevice(MessageRun& current, std::optional<MessageRun>& continuation) {
    current.Run(m_session, m_server.Instrument(), kNoDeviceWait, true);
    if (current.NextIsDeviceInserted()) {
        // THRU;DUT in one message: nothing to wait for, and the rest of it runs after the sweep.
        current.SkipUnit();
        return;
    }
    auto wait = std::make_shared<DeviceWait>();
    auto self = shared_from_this();
    // Any client's ABORt ends the wait too: no client holds the analyzer for ever. The count is
    // taken before the client can learn that the wait began, so that no ABORt sent after the
    // answers below goes unseen.
    const uint64_t aborts = m_server.Instrument().Aborts();
    const auto aborted = [&] { return m_server.Instrument().Aborts() != aborts; };
    // The client's turn ends here with the answers so far, and its next messages come to the wait.
    asio::post(m_server.Network(), [self, wait, response = current.TakeResponse()]() mutable {
        if (self->m_closed) {
            {
                const std::lock_guard lock(wait->mutex);
                wait->abandoned = true;
            }
            wait->changed.notify_one();
            return;
        }
        self->m_deviceWait = wait;
        self->Finished({std::move(response)});
    });
    for (;;) {
        std::unique_lock lock(wait->mutex);
        while (!wait->changed.wait_for(lock, kAbortLookEvery, [&] {
            return wait->abandoned || wait->message.has_value() || aborted();
        })) {
        }
        if (wait->abandoned) {
            throw std::runtime_error("the client left before the device under test was inserted");
        }
        if (aborted()) {
            // Another client's ABORt. A message of this client's that came meanwhile runs once
            // the measurement has ended, and none comes here any more.
            wait->accepting = false;
            if (wait->message) continuation.emplace(std::move(*wait->message));
            throw std::runtime_error("ABORt ended the measurement before the device was inserted");
        }
        MessageRun run = std::move(*wait->message);
        wait->message.reset();
        lock.unlock();
        // A message is with the wait only while the client's turn is: no other can come meanwhile.
        run.Run(m_session, m_server.Instrument(), kNoDeviceWait, true);
        LogRefusal(run);
        if (aborted()) {
            // This client's own ABORt: its message is answered with the end of the measurement.
            continuation.emplace(std::move(run));
            throw std::runtime_error("ABORt ended the measurement before the device was inserted");
        }
        if (run.NextIsDeviceInserted()) {
            run.SkipUnit();
            continuation.emplace(std::move(run));
            return;
        }
        asio::post(m_server.Network(), [self, response = run.TakeResponse()]() mutable {
            self->Finished({std::move(response)});
        });
    }
}

void Connection::Finished(std::vector<std::string> lines) {
    m_busy = false;
    for (std::string& line : lines) Send(std::move(line));
    RunPending();
}

// Thread-safe: the log takes whole lines.
void Connection::LogRefusal(const MessageRun& run) {
    if (const auto& refusal = run.Refusal()) {
        m_server.Log("refused a message from " + m_peer + ": " + std::to_string(refusal->code) +
                     " " + StandardText(refusal->code));
    }
}

void Connection::Send(std::string line) {
    if (line.empty() || m_closed) return;
    line += '\n';
    m_outgoingBytes += line.size();
    m_outgoing.push_back(std::move(line));
    Write();
}

void Connection::Write() {
    if (m_writing || m_outgoing.empty() || m_closed) return;
    m_writing = true;
    asio::async_write(m_socket, asio::buffer(m_outgoing.front()),
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                          self->m_writing = false;
                          if (error) {
                              self->Close();
                              return;
                          }
                          self->m_outgoingBytes -= self->m_outgoing.front().size();
                          self->m_outgoing.pop_front();
                          self->Write();
                          self->RunPending();
                      });
}

}  // namespace scpi
