#include "Session.h"

#include <utility>

namespace scpi {

void Session::Push(Error error) {
    const int code = error.code;
    if (code <= -100 && code > -200)
        eventStatus_ |= kCommandErrorBit;
    else if (code <= -200 && code > -300)
        eventStatus_ |= kExecutionErrorBit;
    else if (code <= -300 && code > -400)
        eventStatus_ |= kDeviceError;
    else if (code <= -400 && code > -500)
        eventStatus_ |= kQueryError;
    if (errors_.size() >= kQueueLength) {
        errors_.back() = Error{kQueueOverflow, ""};
        eventStatus_ |= kDeviceError;
        return;
    }
    errors_.push_back(std::move(error));
}

Error Session::Pop() {
    if (errors_.empty()) return Error{kNoError, ""};
    Error error = std::move(errors_.front());
    errors_.pop_front();
    return error;
}

void Session::Clear() {
    errors_.clear();
    eventStatus_ = 0;
}

int Session::TakeEventStatus() {
    return std::exchange(eventStatus_, 0);
}

int Session::StatusByte() const {
    int status = 0;
    if (!errors_.empty()) status |= kErrorAvailable;
    if ((eventStatus_ & eventEnable) != 0) status |= kEventSummary;
    if ((status & serviceEnable & ~kServiceRequest) != 0) status |= kServiceRequest;
    return status;
}

}  // namespace scpi
