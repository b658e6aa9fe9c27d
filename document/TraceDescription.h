// What a file says of the document's trace: the command, the instrument library, the settings,
// the library's result line, and the columns' names and positions.
#ifndef SWEEPDEMO_DOCUMENT_TRACEDESCRIPTION_H
#define SWEEPDEMO_DOCUMENT_TRACEDESCRIPTION_H

#include "SweepDemoDoc.h"
#include "TraceCsv.h"

// The columns of the document's current trace (of its kind, without points, when it has none).
TraceColumns DescribeTrace(const CSweepDemoDoc& doc);

#endif
