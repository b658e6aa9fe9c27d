// What a print job is: direct (no dialog) or previewed. The picture is always one page.
#ifndef SWEEPDEMO_PLATFORM_PRINTINFO_H
#define SWEEPDEMO_PLATFORM_PRINTINFO_H

struct CPrintInfo {
    bool m_bDirect = false;   // quick print: the default printer, no dialog
    bool m_bPreview = false;  // print preview: the default printer, no dialog
};

#endif
