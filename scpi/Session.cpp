/*
 * Keeps one connection's error queue and event status register, and works out the status byte from
 * both each time it is asked. Push feeds both; Pop only takes from the queue, so the event bits
 * stay until they are read or cleared.
 */
#include "Session.h"

#include <utility>

namespace scpi {

void Session::Push(Error error) {
    const int code = error.code;
    if (code <= -100 && code > -200)
        m_eventStatus |= kCommandErrorBit;
    else if (code <= -200 && code > -300)
        m_eventStatus |= kExecutionErrorBit;
    else if (code <= -300 && code > -400)
        m_eventStatus |= kDeviceError;
    else if (code <= -400 && code > -500)
        m_eventStatus |= kQueryError;
    // The oldest errors stay and the newest entry gives way to -350. The error that is dropped has
    // still set its own class's bit above.
    if (m_errors.size() >= kQueueLength) {
        m_errors.back() = Error{kQueueOverflow, ""};
        m_eventStatus |= kDeviceError;
        return;
    }
    m_errors.push_back(std::move(error));
}

Error Session::Pop() {
    if (m_errors.empty()) return Error{kNoError, ""};
    Error error = std::move(m_errors.front());
    m_errors.pop_front();
    return error;
}

void Session::Clear() {
    m_errors.clear();
    m_eventStatus = 0;
}

int Session::TakeEventStatus() {
    return std::exchange(m_eventStatus, 0);
}

int Session::StatusByte() const {
    int status = 0;
    if (!m_errors.empty()) status |= kErrorAvailable;
    if ((m_eventStatus & eventEnable) != 0) status |= kEventSummary;
    // The service request bit is masked out so that it cannot cause itself. One queued error with
    // serviceEnable 4 gives 4 + 64 = 68.
    if ((status & serviceEnable & ~kServiceRequest) != 0) status |= kServiceRequest;
    return status;
}

}  // namespace scpi
