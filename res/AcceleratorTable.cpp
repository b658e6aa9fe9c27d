/*
 * Holds the main frame's shortcuts as constant rows and finds a table by searching kTables in
 * order, with null for an unknown number.
 */
#include "AcceleratorTable.h"

#include "resource.h"

namespace {

// FVIRTKEY is part of each mask, so kCtrl is 0x01 | 0x08 = 0x09; a test for one modifier has to
// mask the others out.
constexpr uint8_t kCtrl = FVIRTKEY | FCONTROL;
constexpr uint8_t kShift = FVIRTKEY | FSHIFT;
constexpr uint8_t kAlt = FVIRTKEY | FALT;

const Accelerator kMainFrameKeys[] = {
    {kCtrl, 'N', ID_FILE_NEW},        {kCtrl, 'O', ID_FILE_OPEN},
    {kCtrl, 'S', ID_FILE_SAVE},       {kCtrl, 'P', ID_FILE_PRINT},
    {kCtrl, 'Z', ID_EDIT_UNDO},       {kCtrl, 'X', ID_EDIT_CUT},
    {kCtrl, 'C', ID_EDIT_COPY},       {kCtrl, 'V', ID_EDIT_PASTE},
    {kAlt, VK_BACK, ID_EDIT_UNDO},    {kShift, VK_DELETE, ID_EDIT_CUT},
    {kCtrl, VK_INSERT, ID_EDIT_COPY}, {kShift, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},  {kShift, VK_F6, ID_PREV_PANE},
};

const AcceleratorTable kTables[] = {
    {IDR_MAINFRAME, kMainFrameKeys},
};

}  // namespace

const AcceleratorTable* FindAcceleratorTable(int id) {
    for (const AcceleratorTable& table : kTables) {
        if (table.id == id) return &table;
    }
    return nullptr;
}
