// What the runner's files say of the trace they hold: the command, the settings its dialogs
// were answered with, the library's result line and the columns' names and positions.
#ifndef SWEEPDEMO_CLI_TRACEDESCRIPTION_H
#define SWEEPDEMO_CLI_TRACEDESCRIPTION_H

#include <string>

#include "AnsweringUserInterface.h"
#include "CliOptions.h"
#include "SweepDemoDoc.h"
#include "TraceCsv.h"

// "center-mhz=315 span-khz=100 fft=1024 atten-db=10 ...", as the dialogs were confirmed.
std::string DescribeSettings(const CliOptions& options, const AnsweringUserInterface& ui);

// The columns of the document's current trace.
TraceColumns DescribeTrace(const CliOptions& options, const AnsweringUserInterface& ui,
                           const CSweepDemoDoc& doc);

#endif
