// One program message carried out: its units in order, each found in the command tree from the
// path the unit before it left, the answers of its queries joined with ';', and every fault on the
// session's error queue. A command error ends the message; an error of execution only its unit.
#ifndef SWEEPDEMO_SCPI_MESSAGERUN_H
#define SWEEPDEMO_SCPI_MESSAGERUN_H

#include <functional>
#include <string>
#include <vector>

#include "CommandTree.h"

namespace scpi {

class MessageRun {
public:
    explicit MessageRun(ProgramMessage message);

    // Whether any unit needs the instrument, and so waits its turn.
    bool UsesInstrument() const;
    // Whether its next unit to run continues a tracking sweep that waits for the device.
    bool NextIsDeviceInserted() const;

    // Runs the units not yet run. While a tracking sweep waits for its device (`waiting`), a
    // unit that needs the instrument is refused, and the run stops before a TGENerator:DUT.
    void Run(Session& session, Analyzer& analyzer, const std::function<void()>& awaitDevice,
             bool waiting = false);
    // Steps over the unit that continued the tracking sweep.
    void SkipUnit() { ++m_next; }
    // The response line so far (no terminator); empty when no query answered.
    std::string TakeResponse();
    // The command error that ended the message early, if one did.
    const std::optional<Error>& Refusal() const { return m_refusal; }

private:
    ProgramMessage m_message;
    std::vector<ResolvedUnit> m_resolved;  // up to the first fault of the tree
    std::optional<Error> m_fault;          // the command error that ends the message, until run
    std::optional<Error> m_refusal;        // the same, kept
    size_t m_next = 0;
    bool m_answered = false;
    std::string m_response;
};

}  // namespace scpi

#endif
