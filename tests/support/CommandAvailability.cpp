#include "CommandAvailability.h"

#include "SweepDemoDoc.h"
#include "resource.h"

const std::array<unsigned, 9> kMenuCommands = {
    ID_COMMAND_INITIALIZE, ID_COMMAND_CONFIGURE, ID_COMMAND_SLOWSWEEP,
    ID_COMMAND_FASTSWEEP,  ID_COMMAND_TGSWEEP,   ID_COMMAND_SHOWRAWIQ,
    ID_COMMAND_IQFMDEMOD,  ID_COMMAND_IQAMDEMOD, ID_COMMAND_CLOSE,
};

bool StateTableEnables(const CSweepDemoDoc& doc, unsigned id) {
    switch (id) {
        case ID_COMMAND_INITIALIZE:
            return !doc.m_bInitialized;
        case ID_COMMAND_CONFIGURE:
        case ID_COMMAND_CLOSE:
            return doc.m_bInitialized;
        case ID_COMMAND_TGSWEEP:
            return doc.m_bConfigured && doc.m_bTGPresent;
        default:
            return doc.m_bConfigured;
    }
}
