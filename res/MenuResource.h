// Menus as data: the popups of a menu bar and their items, in order. An item's text may carry an
// & before its mnemonic and, after a tab, the accelerator it shows (shown only: keys are bound
// from the accelerator table).
#ifndef SWEEPDEMO_RES_MENURESOURCE_H
#define SWEEPDEMO_RES_MENURESOURCE_H

#include <span>

enum MenuItemFlags : unsigned {
    MF_STRING = 0x0000,
    MF_GRAYED = 0x0001,     // shown grey until its command says otherwise
    MF_SEPARATOR = 0x0800,  // a line between groups; no text, no command
};

struct MenuItem {
    const char* text;
    unsigned command;
    unsigned flags = MF_STRING;
};

struct MenuPopup {
    const char* text;
    std::span<const MenuItem> items;
};

struct MenuResource {
    int id;
    std::span<const MenuPopup> popups;
};

// The menu with this number, or null.
const MenuResource* FindMenu(int id);

#endif
