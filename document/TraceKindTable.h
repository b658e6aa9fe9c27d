// What each kind of trace holds, in one table: how the view labels its extremes, how a CSV heads
// its columns, the unit of its values and how a chart names them. The tracking generator's trace
// is a spectrum to the view (the document keeps TRACE_SPECTRUM for it) but a level difference in
// dB to a file.
#ifndef SWEEPDEMO_DOCUMENT_TRACEKINDS_H
#define SWEEPDEMO_DOCUMENT_TRACEKINDS_H

#include <cstdint>
#include <string>
#include <string_view>

struct TraceKindRow {
    int32_t kind;             // the document's m_nTraceKind
    bool trackingGenerator;   // device minus thru
    const char* labelFormat;  // the view's label, printf-style: the minimum, then the maximum
    const char* xHeader;      // the CSV's first column: "frequency_hz" or "time_s"
    const char* valueHeader;  // the CSV's value column, or columns ("i,q")
    const char* unit;         // "dBm", "dB", "counts", "Hz", "pct"
    const char* iqMode;       // how the runner names the I/Q processing; null for a sweep
    const char* quantity;     // what a chart's value axis is: "Level", "Deviation", ...
    const char* axisUnit;     // the unit on that axis: as `unit`, but "%" for percent
    // A log's hold columns ("max_hold_dbm"); null for I/Q, which is never logged.
    const char* maxHoldHeader;
    const char* minHoldHeader;
};

// The row of a trace; a kind the document never holds gets a row with a plain label.
const TraceKindRow& TraceKindOf(int32_t kind, bool trackingGenerator = false);
// The row whose CSV value header this is; null for none.
const TraceKindRow* TraceKindByHeader(std::string_view valueHeader);
// The row of a sweep whose levels a log holds ("level_dbm", "level_db"); null for any other.
const TraceKindRow* LoggedKindByHeader(std::string_view valueHeader);
// The value headers of the kinds a log holds, for a message: "level_dbm or level_db".
const std::string& LoggedValueHeaders();

#endif
