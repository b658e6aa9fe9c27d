/*
 * Resolves a command number by walking the routing tables from the object's own class towards the
 * base, so the most derived match wins.
 */
#include "CmdTarget.h"

const CCmdTarget::MessageMap* CCmdTarget::GetMessageMap() const {
    // The null base pointer is what ends the loop in Find.
    static const MessageMap map{nullptr, {}};
    return &map;
}

const CCmdTarget::MessageMapEntry* CCmdTarget::Find(unsigned nID, bool wantCommand) const {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->pBaseMap) {
        for (const MessageMapEntry& entry : map->entries) {
            if (entry.nID != nID) continue;
            // A number may have separate command and availability entries; one of the wrong kind
            // is passed over and the search goes on.
            if (wantCommand ? entry.pfnCommand != nullptr : entry.pfnUpdate != nullptr) {
                return &entry;
            }
        }
    }
    return nullptr;
}

bool CCmdTarget::HandlesCommand(unsigned nID) const {
    return Find(nID, true) != nullptr;
}

bool CCmdTarget::UpdateCommand(unsigned nID, CCmdUI& cmdUI) {
    const MessageMapEntry* entry = Find(nID, false);
    if (entry == nullptr) return false;
    (this->*entry->pfnUpdate)(&cmdUI);
    return true;
}

bool CCmdTarget::RunCommand(unsigned nID) {
    const MessageMapEntry* entry = Find(nID, true);
    if (entry == nullptr) return false;
    RunHandler(entry->pfnCommand);
    return true;
}

void CCmdTarget::RunHandler(CommandHandler handler) {
    (this->*handler)();
}
