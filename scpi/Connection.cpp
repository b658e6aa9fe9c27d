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
    : server_(server), socket_(std::move(socket)), peer_(std::move(peer)) {}

void Connection::Start() {
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    Read();
}

void Connection::Close() {
    if (closed_.exchange(true)) return;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    if (deviceWait_) {
        {
            const std::lock_guard lock(deviceWait_->mutex);
            deviceWait_->abandoned = true;
        }
        deviceWait_->changed.notify_one();
    }
    server_.Log("closed " + peer_);
    server_.Forget(shared_from_this());
}

void Connection::Read() {
    if (closed_ || reading_ || busy_ || !pending_.empty() || outgoingBytes_ > kMaxOutgoingBytes) {
        return;
    }
    reading_ = true;
    socket_.async_read_some(
        asio::buffer(buffer_),
        [self = shared_from_this()](const asio::error_code& error, size_t bytes) {
            self->reading_ = false;
            if (error) {
                self->Close();
                return;
            }
            std::vector<FramedMessage> messages;
            self->framer_.Feed(std::string_view(self->buffer_.data(), bytes), messages);
            for (FramedMessage& message : messages) self->pending_.push_back(std::move(message));
            self->RunPending();
        });
}

void Connection::RunPending() {
    while (!closed_ && !busy_ && !pending_.empty() && outgoingBytes_ <= kMaxOutgoingBytes) {
        if (deviceWait_) {
            if (!HandToDeviceWait()) break;
            continue;
        }
        FramedMessage message = std::move(pending_.front());
        pending_.pop_front();
        if (message.overlong) {
            RefuseOverlong();
            continue;
        }
        MessageRun run(ParseProgramMessage(message.text));
        if (run.UsesInstrument()) {
            busy_ = true;
            RunOnInstrument(std::move(run));
            break;
        }
        run.Run(session_, server_.Instrument(), kNoDeviceWait);
        LogRefusal(run);
        Send(run.TakeResponse());
        if (server_.Instrument().Settings().continuous) server_.Queue().Wake();
    }
    Read();
}

bool Connection::HandToDeviceWait() {
    // The instrument thread works on the session while the wait has a message, and once it has
    // stopped accepting them: an ABORt ended the sweep, whose job is still putting its error on
    // the queue. Until that job is done, the client's messages stay pending.
    DeviceWait& wait = *deviceWait_;
    std::optional<MessageRun> run;
    if (!pending_.front().overlong) run.emplace(ParseProgramMessage(pending_.front().text));
    {
        const std::lock_guard lock(wait.mutex);
        if (!wait.accepting) return false;
        pending_.pop_front();
        if (!run) {
            // Refused here, under the wait's lock, so that the end of the sweep comes after it.
            RefuseOverlong();
            return true;
        }
        wait.message.emplace(std::move(*run));
    }
    busy_ = true;
    wait.changed.notify_one();
    return true;
}

void Connection::RefuseOverlong() {
    session_.Push(Error{kCommandError, "the message is longer than 1048576 bytes"});
    server_.Log("refused a message from " + peer_ + ": longer than 1048576 bytes");
}

void Connection::RunOnInstrument(MessageRun run) {
    auto job = [self = shared_from_this(), run = std::make_shared<MessageRun>(std::move(run))] {
        if (self->closed_) return;
        std::optional<MessageRun> continuation;
        run->Run(self->session_, self->server_.Instrument(),
                 [&] { self->AwaitDevice(*run, continuation); });
        self->LogRefusal(*run);
        std::vector<std::string> lines{run->TakeResponse()};
        if (continuation) {
            continuation->Run(self->session_, self->server_.Instrument(), kNoDeviceWait);
            self->LogRefusal(*continuation);
            lines.push_back(continuation->TakeResponse());
        }
        // A tracking sweep's wait for the device ends with its job: the client's messages that
        // came after an ABORt ended it run now, after its answers and errors.
        asio::post(self->server_.Network(), [self, lines = std::move(lines)]() mutable {
            self->deviceWait_.reset();
            self->Finished(std::move(lines));
        });
    };
    server_.Queue().Post(std::move(job));
}

void Connection::AwaitDevice(MessageRun& current, std::optional<MessageRun>& continuation) {
    current.Run(session_, server_.Instrument(), kNoDeviceWait, true);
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
    const uint64_t aborts = server_.Instrument().Aborts();
    const auto aborted = [&] { return server_.Instrument().Aborts() != aborts; };
    // The client's turn ends here with the answers so far, and its next messages come to the wait.
    asio::post(server_.Network(), [self, wait, response = current.TakeResponse()]() mutable {
        if (self->closed_) {
            {
                const std::lock_guard lock(wait->mutex);
                wait->abandoned = true;
            }
            wait->changed.notify_one();
            return;
        }
        self->deviceWait_ = wait;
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
        run.Run(session_, server_.Instrument(), kNoDeviceWait, true);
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
        asio::post(server_.Network(), [self, response = run.TakeResponse()]() mutable {
            self->Finished({std::move(response)});
        });
    }
}

void Connection::Finished(std::vector<std::string> lines) {
    busy_ = false;
    for (std::string& line : lines) Send(std::move(line));
    RunPending();
}

// Thread-safe: the log takes whole lines.
void Connection::LogRefusal(const MessageRun& run) {
    if (const auto& refusal = run.Refusal()) {
        server_.Log("refused a message from " + peer_ + ": " + std::to_string(refusal->code) + " " +
                    StandardText(refusal->code));
    }
}

void Connection::Send(std::string line) {
    if (line.empty() || closed_) return;
    line += '\n';
    outgoingBytes_ += line.size();
    outgoing_.push_back(std::move(line));
    Write();
}

void Connection::Write() {
    if (writing_ || outgoing_.empty() || closed_) return;
    writing_ = true;
    asio::async_write(socket_, asio::buffer(outgoing_.front()),
                      [self = shared_from_this()](const asio::error_code& error, size_t) {
                          self->writing_ = false;
                          if (error) {
                              self->Close();
                              return;
                          }
                          self->outgoingBytes_ -= self->outgoing_.front().size();
                          self->outgoing_.pop_front();
                          self->Write();
                          self->RunPending();
                      });
}

}  // namespace scpi
