/*
 * Describes the main frame's menu bar as nested constant tables, items within popups within menus,
 * where each level views the one below through a span. FindMenu scans the outermost table and
 * returns a pointer into it, so the result has static lifetime and must not be freed.
 */
#include "MenuResource.h"

#include "resource.h"

namespace {

constexpr MenuItem kSeparator{"", 0, MF_SEPARATOR};

const MenuItem kFileItems[] = {
    {"&New\tCtrl+N", ID_FILE_NEW},
    {"&Open...\tCtrl+O", ID_FILE_OPEN},
    {"&Save\tCtrl+S", ID_FILE_SAVE},
    {"Save &As...", ID_FILE_SAVE_AS},
    kSeparator,
    {"&Print...\tCtrl+P", ID_FILE_PRINT},
    {"Print Pre&view", ID_FILE_PRINT_PREVIEW},
    {"P&rint Setup...", ID_FILE_PRINT_SETUP},
    kSeparator,
    {"Recent File", ID_FILE_MRU_FILE1, MF_GRAYED},
    kSeparator,
    {"E&xit", ID_APP_EXIT},
};

const MenuItem kEditItems[] = {
    {"&Undo\tCtrl+Z", ID_EDIT_UNDO},   kSeparator,
    {"Cu&t\tCtrl+X", ID_EDIT_CUT},     {"&Copy\tCtrl+C", ID_EDIT_COPY},
    {"&Paste\tCtrl+V", ID_EDIT_PASTE},
};

// The order is that of display, not of the command numbers: Close is 32775 yet stands last, after
// 32777 to 32782. A command therefore can't be worked out from an item's position.
const MenuItem kCommandItems[] = {
    {"Initialize (10 seconds)", ID_COMMAND_INITIALIZE},
    {"Configure", ID_COMMAND_CONFIGURE},
    {"Slow Sweep", ID_COMMAND_SLOWSWEEP},
    {"Fast Sweep", ID_COMMAND_FASTSWEEP},
    {"Tracking Generator Sweep", ID_COMMAND_TGSWEEP},
    {"Tracking Generator Level", ID_COMMAND_TGLEVEL},
    {"Show I/Q AM Demod", ID_COMMAND_IQAMDEMOD},
    {"Show I/Q FM Demod", ID_COMMAND_IQFMDEMOD},
    {"Show Raw I / Q", ID_COMMAND_SHOWRAWIQ},
    {"Close", ID_COMMAND_CLOSE},
};

const MenuItem kViewItems[] = {
    {"&Status Bar", ID_VIEW_STATUS_BAR},
};

const MenuItem kHelpItems[] = {
    {"&About SweepDemo...", ID_APP_ABOUT},
};

const MenuPopup kMainFramePopups[] = {
    {"&File", kFileItems}, {"&Edit", kEditItems}, {"Command", kCommandItems},
    {"&View", kViewItems}, {"&Help", kHelpItems},
};

const MenuResource kMenus[] = {
    {IDR_MAINFRAME, kMainFramePopups},
};

}  // namespace

const MenuResource* FindMenu(int id) {
    for (const MenuResource& menu : kMenus) {
        if (menu.id == id) return &menu;
    }
    return nullptr;
}
