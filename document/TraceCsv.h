// The document's trace as CSV: a commented header naming the command, the instrument library that
// measured, the settings, the library's result line and the units, then one row per point. The text
// is made in one buffer, to be written at once.
#ifndef SWEEPDEMO_DOCUMENT_TRACECSV_H
#define SWEEPDEMO_DOCUMENT_TRACECSV_H

#include <string>

#include "TraceAxis.h"

struct TraceColumns {
    std::string command;   // e.g. "slow"
    std::string library;   // "instrument library /usr/lib/.../libxemba.so.1 (simulated analyzer)"
    std::string settings;  // e.g. "center-mhz=315 span-khz=100 fft=1024"
    std::string result;    // the library's result line
    std::string xHeader;   // "frequency_hz" or "time_s"
    std::string valueHeader;  // "level_dbm", "deviation_hz", "amplitude_pct", "i,q", ...
    TraceAxis x;              // the first column of point i
    // Raw I/Q: the trace's first half (I) and second half (Q) side by side, one row per sample.
    bool halvesSideBySide = false;
    std::string unit = "dBm";  // of the values: "dBm", "dB", "counts", "Hz", "pct"
};

// Appends the shortest text that reads back as the same double.
void AppendNumber(std::string& text, double value);
// The same in fixed notation, never with an exponent, for the numbers a user sorts: a whole
// number of hertz reads "315000000", others the shortest fixed form ("0.000123").
void AppendFixed(std::string& text, double value);
std::string ShortestText(double value);

// The comment lines, each with its line break.
std::string CommentLines(const TraceColumns& columns, int rows);

// The whole CSV of a trace of `points` values.
std::string TraceCsv(const TraceColumns& columns, const double* trace, int points);

#endif
