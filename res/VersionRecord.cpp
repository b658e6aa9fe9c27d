#include "VersionRecord.h"

const VersionRecord& GetVersionRecord() {
    // The descriptive texts were never filled in; they keep their placeholders.
    static const VersionRecord record{
        {1, 0, 0, 1},
        {1, 0, 0, 1},
        0x0409,
        1252,
        "<Company name>",
        "<File description>",
        "1.0.0.1",
        "SweepDemo.exe",
        "(c) <Company name>.  All rights reserved.",
        "SweepDemo.exe",
        "<Product name>",
        "1.0.0.1",
    };
    return record;
}
