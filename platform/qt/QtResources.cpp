/*
 * Turns table lookups into Qt values, decoding text as UTF-8 and finding icon images under the
 * :/icons/ resource prefix. An unknown icon group yields an empty result instead of an error.
 */
#include "QtResources.h"

#include "IconGroups.h"
#include "StringTable.h"
#include "resource.h"

QString ResourceString(unsigned id) {
    return QString::fromUtf8(FindString(id));
}

QString ResourceStringField(unsigned id, int index) {
    const std::string_view field = StringField(id, index);
    // The length is passed along because a view into a longer string need not end in a null
    // character.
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

QPixmap LoadIconImage(int id, int size) {
    const IconGroup* group = FindIconGroup(id);
    const IconImage* best = nullptr;
    for (const IconImage& image : group != nullptr ? group->images : std::span<const IconImage>()) {
        // The size must match exactly. Of two 32-pixel images with 4 and 8 bits the second wins;
        // at equal depth the earlier one stays.
        if (image.size == size && (best == nullptr || image.bitsPerPixel > best->bitsPerPixel)) {
            best = &image;
        }
    }
    return best != nullptr ? QPixmap(QStringLiteral(":/icons/") + QString::fromUtf8(best->file))
                           : QPixmap();
}
