#include "MessageRun.h"

namespace scpi {

MessageRun::MessageRun(ProgramMessage message) : message_(std::move(message)) {
    std::vector<Mnemonic> path;
    for (const ProgramUnit& unit : message_.units) {
        ResolvedUnit resolved = Resolve(unit, path);
        if (resolved.command == nullptr) {
            fault_ = resolved.fault;
            break;
        }
        resolved_.push_back(std::move(resolved));
    }
    if (!fault_) fault_ = message_.fault;
    refusal_ = fault_;
}

bool MessageRun::UsesInstrument() const {
    for (size_t k = next_; k < resolved_.size(); ++k) {
        if (resolved_[k].UsesInstrument(message_.units[k])) return true;
    }
    return false;
}

bool MessageRun::NextIsDeviceInserted() const {
    return next_ < resolved_.size() && resolved_[next_].command->deviceInserted;
}

void MessageRun::Run(Session& session, Analyzer& analyzer, const std::function<void()>& awaitDevice,
                     bool waiting) {
    // The position moves on before a handler runs: the tracking generator's thru runs the rest of
    // its message from inside its handler.
    while (next_ < resolved_.size()) {
        const ProgramUnit& unit = message_.units[next_];
        const ResolvedUnit& resolved = resolved_[next_];
        if (waiting && resolved.command->deviceInserted) return;
        ++next_;
        if (resolved.fault) {
            session.Push(*resolved.fault);
            continue;
        }
        if (waiting && resolved.UsesInstrument(unit)) {
            session.Push(
                Error{kSettingsConflict, "the tracking generator waits for TGENerator:DUT"});
            continue;
        }
        std::string answer;
        UnitContext context{session, analyzer, unit, resolved.match.suffix, answer, awaitDevice};
        const Handler handler = unit.query ? resolved.command->query : resolved.command->set;
        if (auto error = handler(context)) session.Push(std::move(*error));
        if (unit.query && !answer.empty()) {
            if (answered_) response_ += ';';
            response_ += answer;
            answered_ = true;
        }
    }
    if (fault_) {
        session.Push(std::move(*fault_));
        fault_.reset();
    }
}

std::string MessageRun::TakeResponse() {
    std::string response;
    response.swap(response_);
    answered_ = false;
    return response;
}

}  // namespace scpi
