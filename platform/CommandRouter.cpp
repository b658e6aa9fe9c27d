#include "CommandRouter.h"

#include <exception>
#include <new>

#include "AllocationFailure.h"
#include "UserInterface.h"

CCmdUI CommandRouter::Query(unsigned nID) const {
    CCmdUI cmdUI(nID);
    for (CCmdTarget* target : targets_) {
        if (target->UpdateCommand(nID, cmdUI)) return cmdUI;
    }
    bool handled = false;
    for (const CCmdTarget* target : targets_) handled = handled || target->HandlesCommand(nID);
    cmdUI.m_bEnabled = handled;
    return cmdUI;
}

bool CommandRouter::Execute(unsigned nID) const {
    try {
        if (!Query(nID).m_bEnabled) return false;
        for (CCmdTarget* target : targets_) {
            if (target->RunCommand(nID)) return true;
        }
    } catch (const AllocationFailure& e) {
        UserInterface::Current().ReportFailure(e.what());
        return true;
    } catch (const std::bad_alloc&) {
        UserInterface::Current().ReportFailure("Out of memory.");
        return true;
    } catch (const std::exception& e) {
        UserInterface::Current().ReportFailure(e.what());
        return true;
    }
    return false;
}
