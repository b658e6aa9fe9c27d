// What a print job is: direct (no dialog) or previewed, and its page range.
#ifndef SWEEPDEMO_PLATFORM_PRINTINFO_H
#define SWEEPDEMO_PLATFORM_PRINTINFO_H

struct CPrintInfo {
    bool m_bDirect = false;   // quick print: the default printer, no dialog
    bool m_bPreview = false;  // print preview: the default printer, no dialog
    int m_nFromPage = 1;
    int m_nToPage = 1;
    int m_nCurPage = 1;
};

#endif
