/*
 * Turns an accelerator entry into a Qt key sequence, adding modifiers only once the key itself has
 * been translated.
 */
#include "AcceleratorKeys.h"

namespace {

int QtKeyFor(uint16_t key) {
    // Both sides number the letters consecutively, so the offset carries over: 'C' is 'A' + 2 and
    // gives Qt::Key_A + 2, which is Qt::Key_C.
    if (key >= 'A' && key <= 'Z') return Qt::Key_A + (key - 'A');
    if (key >= '0' && key <= '9') return Qt::Key_0 + (key - '0');
    if (key >= VK_F1 && key <= VK_F24) return Qt::Key_F1 + (key - VK_F1);
    switch (key) {
        case VK_BACK:
            return Qt::Key_Backspace;
        case VK_INSERT:
            return Qt::Key_Insert;
        case VK_DELETE:
            return Qt::Key_Delete;
        default:
            return 0;
    }
}

}  // namespace

QKeySequence KeySequenceFor(const Accelerator& accelerator) {
    // An entry without FVIRTKEY is not looked up; its 0 ends in an empty sequence, as for an
    // unmapped key.
    const int key = (accelerator.flags & FVIRTKEY) != 0 ? QtKeyFor(accelerator.key) : 0;
    if (key == 0) return {};
    Qt::KeyboardModifiers modifiers;
    if ((accelerator.flags & FCONTROL) != 0) modifiers |= Qt::ControlModifier;
    if ((accelerator.flags & FSHIFT) != 0) modifiers |= Qt::ShiftModifier;
    if ((accelerator.flags & FALT) != 0) modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}
