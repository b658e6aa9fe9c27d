// The application's style with one change: a grey menu item can be highlighted, as on the native
// platform, so pointing at it shows its prompt in the status bar. Qt's own styles skip grey items.
#ifndef SWEEPDEMO_PLATFORM_QT_MENUHIGHLIGHTSTYLE_H
#define SWEEPDEMO_PLATFORM_QT_MENUHIGHLIGHTSTYLE_H

#include <QProxyStyle>

class MenuHighlightStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

    // Puts the style on the application over the style chosen for it (by default, by -style
    // or by QT_STYLE_OVERRIDE), once.
    static void Install();
};

#endif
