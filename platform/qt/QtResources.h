// The tables of res/ as Qt values: strings, command prompts and icon groups.
#ifndef SWEEPDEMO_PLATFORM_QT_QTRESOURCES_H
#define SWEEPDEMO_PLATFORM_QT_QTRESOURCES_H

#include <QIcon>
#include <QPixmap>
#include <QString>

// The whole string with this number; empty when the table has none.
QString ResourceString(unsigned id);
// Field `index` of a newline-separated string (a prompt's status text is field 0).
QString ResourceStringField(unsigned id, int index);
// The application's name, for captions and the settings.
QString ApplicationTitle();
// Every image of an icon group, compiled into the program; a null icon when there is no group.
QIcon LoadIconGroup(int id);
// The group's image of this size with the most colours, unscaled; a null pixmap when it has none.
QPixmap LoadIconImage(int id, int size);

#endif
