// Asks the window system whether a keyboard lock is on.
#ifndef SWEEPDEMO_PLATFORM_QT_KEYBOARDLOCKS_H
#define SWEEPDEMO_PLATFORM_QT_KEYBOARDLOCKS_H

#include <optional>

// "Caps Lock", "Num Lock" or "Scroll Lock": on or off, or nothing when the window system does
// not tell (only X11 does).
std::optional<bool> LockIsOn(const char* lockName);

#endif
