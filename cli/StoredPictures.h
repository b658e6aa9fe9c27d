// sweepdemo-cli waterfall LOG and chart LOG: a stored log drawn, read sweep by sweep, with
// nothing measured and no instrument library called.
#ifndef SWEEPDEMO_CLI_STOREDPICTURES_H
#define SWEEPDEMO_CLI_STOREDPICTURES_H

#include "CliOptions.h"

// Draws the log as the options ask; the exit status: 0, 1 with the reason on standard error, or
// 2 for a picture that would be written over the log.
int DrawStoredLog(const CliOptions& options);

#endif
