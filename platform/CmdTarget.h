// Objects that take commands: a static routing table per class, from command number to command
// handler and availability handler, that falls through to the base class's table.
#ifndef SWEEPDEMO_PLATFORM_CMDTARGET_H
#define SWEEPDEMO_PLATFORM_CMDTARGET_H

#include <span>

#include "CmdUI.h"

class CCmdTarget {
public:
    using CommandHandler = void (CCmdTarget::*)();
    using UpdateHandler = void (CCmdTarget::*)(CCmdUI*);

    struct MessageMapEntry {
        unsigned nID;
        CommandHandler pfnCommand;  // null for an availability entry
        UpdateHandler pfnUpdate;    // null for a command entry
    };
    struct MessageMap {
        const MessageMap* pBaseMap;
        std::span<const MessageMapEntry> entries;
    };

    // Entries of a derived class's table.
    template <class T>
    static constexpr MessageMapEntry OnCommand(unsigned nID, void (T::*pfn)()) {
        return {nID, static_cast<CommandHandler>(pfn), nullptr};
    }
    template <class T>
    static constexpr MessageMapEntry OnUpdate(unsigned nID, void (T::*pfn)(CCmdUI*)) {
        return {nID, nullptr, static_cast<UpdateHandler>(pfn)};
    }

    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // This class's routing table; the base's table is empty.
    virtual const MessageMap* GetMessageMap() const;

    // True when some table of this object's class chain has a command handler for nID.
    bool HandlesCommand(unsigned nID) const;
    // Runs the availability handler for nID, if one is in the tables; true if it ran.
    bool UpdateCommand(unsigned nID, CCmdUI& cmdUI);
    // Runs the command handler for nID, if one is in the tables; true if it ran.
    bool RunCommand(unsigned nID);

protected:
    // Runs one command handler of this object; a class may wrap its handlers in what they share.
    virtual void RunHandler(CommandHandler handler);

private:
    const MessageMapEntry* Find(unsigned nID, bool wantCommand) const;
};

#endif
