// Icon groups as data: each group lists its images (square, by size and colour depth) as PNG
// files in res/icons/.
#ifndef SWEEPDEMO_RES_ICONGROUPS_H
#define SWEEPDEMO_RES_ICONGROUPS_H

#include <span>

struct IconImage {
    int size;          // width and height in pixels
    int bitsPerPixel;  // 4 and 8: palette images; 32: true colour with alpha
    const char* file;  // file name in res/icons/
};

struct IconGroup {
    int id;
    std::span<const IconImage> images;
};

// The icon group with this number, or null.
const IconGroup* FindIconGroup(int id);

#endif
