/*
 * The constructor looks up the units in the command tree and stops at the first one it cannot
 * find; nothing is executed yet. Run then carries out the units found, and after the last of them
 * pushes the fault that cut the message short. m_next is the position shared by Run, its nested
 * call, SkipUnit and the two questions about what is left.
 */
#include "MessageRun.h"

namespace scpi {

MessageRun::MessageRun(ProgramMessage message) : m_message(std::move(message)) {
    std::vector<Mnemonic> path;
    for (const ProgramUnit& unit : m_message.units) {
        ResolvedUnit resolved = Resolve(unit, path);
        if (resolved.command == nullptr) {
            m_fault = resolved.fault;
            break;
        }
        m_resolved.push_back(std::move(resolved));
    }
    // A fault of the tree comes first: the parser keeps only the units before its own fault, so
    // the tree's lies earlier in the message.
    if (!m_fault) m_fault = m_message.fault;
    m_refusal = m_fault;
}

bool MessageRun::UsesInstrument() const {
    for (size_t k = m_next; k < m_resolved.size(); ++k) {
        if (m_resolved[k].UsesInstrument(m_message.units[k])) return true;
    }
    return false;
}

bool MessageRun::NextIsDeviceInserted() const {
    return m_next < m_resolved.size() && m_resolved[m_next].command->deviceInserted;
}

void MessageRun::Run(Session& session, Analyzer& analyzer, const std::function<void()>& awaitDevice,
                     bool waiting) {
    // The position moves on before a handler runs: the tracking generator's thru runs the rest of
    // its message from inside its handler.
    while (m_next < m_resolved.size()) {
        // Neither vector changes after the constructor, so these references survive a nested Run.
        const ProgramUnit& unit = m_message.units[m_next];
        const ResolvedUnit& resolved = m_resolved[m_next];
        // Returns without moving on, so NextIsDeviceInserted still sees this unit.
        if (waiting && resolved.command->deviceInserted) return;
        ++m_next;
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
            if (m_answered) m_response += ';';
            m_response += answer;
            m_answered = true;
        }
    }
    // Cleared once pushed, so an outer Run that resumes after a nested one does not report it
    // twice.
    if (m_fault) {
        session.Push(std::move(*m_fault));
        m_fault.reset();
    }
}

std::string MessageRun::TakeResponse() {
    std::string response;
    response.swap(m_response);
    m_answered = false;
    return response;
}

}  // namespace scpi
