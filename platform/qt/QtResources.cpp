#include "QtResources.h"

#include "IconGroups.h"
#include "StringTable.h"
#include "resource.h"

QString ResourceString(unsigned id) {
    return QString::fromUtf8(FindString(id));
}

QString ResourceStringField(unsigned id, int index) {
    const std::string_view field = StringField(id, index);
    return QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()));
}

QString ApplicationTitle() {
    return ResourceString(AFX_IDS_APP_TITLE);
}

QIcon LoadIconGroup(int id) {
    QIcon icon;
    const IconGroup* group = FindIconGroup(id);
    if (group == nullptr) return icon;
    for (const IconImage& image : group->images) {
        icon.addFile(QStringLiteral(":/icons/") + QString::fromUtf8(image.file),
                     QSize(image.size, image.size));
    }
    return icon;
}
