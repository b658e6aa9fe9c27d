// The document's trace as CSV: a commented header naming the command, its settings, the library's
// result line and the units, then one row per point.
#ifndef SWEEPDEMO_CLI_TRACECSV_H
#define SWEEPDEMO_CLI_TRACECSV_H

#include <cstdio>
#include <string>

#include "TraceAxis.h"

struct TraceColumns {
    std::string command;      // e.g. "slow"
    std::string settings;     // e.g. "center_mhz=315 span_khz=100 fft=1024"
    std::string result;       // the library's result line
    std::string xHeader;      // "frequency_hz" or "time_s"
    std::string valueHeader;  // "level_dbm", "count", "deviation_hz", "amplitude_pct", ...
    TraceAxis x;              // the first column of point i
};

// False when the stream reports an error.
bool WriteTraceCsv(std::FILE* out, const TraceColumns& columns, const double* trace, int points);

#endif
