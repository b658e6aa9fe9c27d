// What each kind of trace holds, in one table: how the view labels its extremes, how a CSV heads
// its values, and their unit. The tracking generator's trace is a spectrum to the view (the
// document keeps TRACE_SPECTRUM for it) but a level difference in dB to a file.
#ifndef SWEEPDEMO_DOCUMENT_TRACEKINDS_H
#define SWEEPDEMO_DOCUMENT_TRACEKINDS_H

#include <cstdint>
#include <string_view>

struct TraceKindRow {
    int32_t kind;             // the document's m_nTraceKind
    bool trackingGenerator;   // device minus thru
    const char* labelFormat;  // the view's label, printf-style: the minimum, then the maximum
    const char* valueHeader;  // the CSV's value column, or columns ("i,q")
    const char* unit;         // "dBm", "dB", "counts", "Hz", "pct"
    const char* iqMode;       // how the runner names the I/Q processing; null for a sweep
};

// The row of a trace; a kind the document never holds gets a row with a plain label.
const TraceKindRow& TraceKindOf(int32_t kind, bool trackingGenerator = false);
// The row whose CSV value header this is; null for none.
const TraceKindRow* TraceKindByHeader(std::string_view valueHeader);

#endif
