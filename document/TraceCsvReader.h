// Reading back a trace file of either program: the CSV of one trace, or a log of sweeps (of which
// the last complete sweep is kept, so memory never grows with the log's length). Anything else
// is refused with the line that shows why.
#ifndef SWEEPDEMO_DOCUMENT_TRACECSVREADER_H
#define SWEEPDEMO_DOCUMENT_TRACECSVREADER_H

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "TraceAxis.h"
#include "TraceSource.h"

struct TraceFile {
    TraceSource source;
    int32_t kind = 0;            // the document's m_nTraceKind
    std::vector<double> values;  // raw I/Q: the I samples, then the Q samples
    TraceAxis axis;
    int64_t sweeps = 0;         // a log's complete sweeps; 0 for one trace
    bool lastSweepCut = false;  // a log whose last sweep ends early; the one before is kept
};

// Reads `in` to its end into `file`; the reason it is not a trace file ("line 7: ...") if not.
std::optional<std::string> ReadTraceCsv(std::istream& in, TraceFile& file);

#endif
