#include "MenuHighlightStyle.h"

#include <QApplication>

int MenuHighlightStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void MenuHighlightStyle::Install() {
    if (dynamic_cast<MenuHighlightStyle*>(QApplication::style()) != nullptr) return;
    // The application takes the style over; the proxy draws with the style Qt had chosen.
    QApplication::setStyle(new MenuHighlightStyle);
}
