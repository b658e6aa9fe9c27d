// Accelerator tables as data: a key with its modifiers and the command it sends, in table order.
// Keys are virtual-key codes: a capital letter's code for a letter key, VK_ constants for the rest.
#ifndef SWEEPDEMO_RES_ACCELERATORTABLE_H
#define SWEEPDEMO_RES_ACCELERATORTABLE_H

#include <cstdint>
#include <span>

enum VirtualKey : uint16_t {
    VK_BACK = 0x08,
    VK_INSERT = 0x2D,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
    VK_F6 = 0x75,
    VK_F24 = 0x87,
};

enum AcceleratorFlags : uint8_t {
    FVIRTKEY = 0x01,  // `key` is a virtual-key code
    FSHIFT = 0x04,
    FCONTROL = 0x08,
    FALT = 0x10,
};

struct Accelerator {
    uint8_t flags;
    uint16_t key;
    unsigned command;
};

struct AcceleratorTable {
    int id;
    std::span<const Accelerator> entries;
};

// The accelerator table with this number, or null.
const AcceleratorTable* FindAcceleratorTable(int id);

#endif
