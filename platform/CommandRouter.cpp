/*
 * Asks the targets in list order, first for a command's state and then to run it, stopping at the
 * first that answers.
 */
#include "CommandRouter.h"

#include <algorithm>

#include "Guarded.h"

CCmdUI CommandRouter::Query(unsigned nID) const {
    CCmdUI cmdUI(nID);
    for (CCmdTarget* target : m_targets) {
        if (target->UpdateCommand(nID, cmdUI)) return cmdUI;
    }
    bool handled = false;
    for (const CCmdTarget* target : m_targets) handled = handled || target->HandlesCommand(nID);
    cmdUI.m_bEnabled = handled;
    return cmdUI;
}

bool CommandRouter::Execute(unsigned nID) const {
    bool ran = false;
    const bool returned = RunGuarded([&] {
        // The state is queried inside the guard, so an exception from an availability handler is
        // caught too.
        if (!Query(nID).m_bEnabled) return;
        ran = std::ranges::any_of(m_targets,
                                  [nID](CCmdTarget* target) { return target->RunCommand(nID); });
    });
    // A handler that failed ran all the same.
    return ran || !returned;
}
