// Dialog templates as data: what a dialog holds, in template order (which is also the tab order
// of the controls that take the focus). Positions and sizes are in dialog units.
#ifndef SWEEPDEMO_RES_DIALOGTEMPLATES_H
#define SWEEPDEMO_RES_DIALOGTEMPLATES_H

#include <span>

enum class ControlKind {
    DefPushButton,  // the default button, pressed by Return
    PushButton,
    Label,     // left-aligned static text
    Edit,      // bordered, scrolls horizontally, tab stop
    DropList,  // drop-down list the user picks from (no typing), vertical scroll bar
    Icon,      // the icon named by `iconId`
};

// One item of a drop-down list: the text the window shows, and the key that names the item on
// the runner's command line and in what it writes. A key stays when the text is reworded.
struct ListItem {
    const char* text;
    const char* key;
};

struct DialogControl {
    ControlKind kind;
    int id;
    const char* text;                 // button or label text; empty for edits and lists
    std::span<const ListItem> items;  // list items, in order
    int x, y, cx, cy;
    int iconId = 0;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy;
    const char* fontFace;
    int fontPoints;
    std::span<const DialogControl> controls;
};

// The template with this number, or null.
const DialogTemplate* FindDialogTemplate(int id);

// True for the controls that take part in the tab order.
constexpr bool TakesFocus(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::Icon;
}

#endif
