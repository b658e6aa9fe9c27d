// What the values of the document's trace are; the view labels the trace by it.
#ifndef SWEEPDEMO_DOCUMENT_TRACEKIND_H
#define SWEEPDEMO_DOCUMENT_TRACEKIND_H

enum TraceKind : int {
    TRACE_SPECTRUM = 0,  // power levels in dBm
    TRACE_RAW_IQ = 1,    // raw I samples, then raw Q samples, in counts
    TRACE_FM = 2,        // FM frequency deviation in Hz
    TRACE_AM = 3,        // AM amplitude in percent of its mean
};

#endif
