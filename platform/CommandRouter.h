// Routes a command number through an ordered list of targets (frame, view, document,
// application). The first availability handler found decides whether the command is enabled;
// without one, it is enabled exactly when some target has a handler. A disabled command never
// runs, and no exception from a handler leaves Execute: the exception wall (Guarded.h) reports it
// to the user instead.
#ifndef SWEEPDEMO_PLATFORM_COMMANDROUTER_H
#define SWEEPDEMO_PLATFORM_COMMANDROUTER_H

#include <vector>

#include "CmdTarget.h"

class CommandRouter {
public:
    void SetTargets(std::vector<CCmdTarget*> targets) { m_targets = std::move(targets); }

    // The command's state as its availability handler (or the lack of a handler) sets it.
    CCmdUI Query(unsigned nID) const;
    // Runs the command if it is enabled; true if a handler ran.
    bool Execute(unsigned nID) const;

private:
    std::vector<CCmdTarget*> m_targets;
};

#endif
