#include "KeyboardLocks.h"

#include <QGuiApplication>

#ifdef SWEEPDEMO_HAVE_XKB
// X11's headers define KeyRelease, None, Bool and Status as macros: they come after every Qt
// header, in this file alone.
#include <X11/XKBlib.h>
#endif

std::optional<bool> LockIsOn(const char* lockName) {
#ifdef SWEEPDEMO_HAVE_XKB
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                                   : nullptr;
    if (x11 == nullptr || x11->display() == nullptr) return std::nullopt;
    Display* display = x11->display();
    const Atom indicator = XInternAtom(display, lockName, False);
    int on = 0;
    if (!XkbGetNamedIndicator(display, indicator, nullptr, &on, nullptr, nullptr)) {
        return std::nullopt;
    }
    return on != 0;
#else
    (void)lockName;
    return std::nullopt;
#endif
}
