// The program's version record: numbers, language and the texts a file browser shows.
#ifndef SWEEPDEMO_RES_VERSIONRECORD_H
#define SWEEPDEMO_RES_VERSIONRECORD_H

#include <array>
#include <cstdint>

struct VersionRecord {
    std::array<uint16_t, 4> fileVersion;
    std::array<uint16_t, 4> productVersion;
    uint16_t language;  // 0x0409, US English
    uint16_t codePage;  // 1252
    const char* companyName;
    const char* fileDescription;
    const char* fileVersionText;
    const char* internalName;
    const char* legalCopyright;
    const char* originalFilename;
    const char* productName;
    const char* productVersionText;
};

const VersionRecord& GetVersionRecord();

#endif
