// The signals that ask the program to end: SIGINT, SIGTERM and SIGHUP. The first is recorded, so
// that the program ends where it can end cleanly; a second ends it at once.
#ifndef SWEEPDEMO_PLATFORM_TERMINATIONSIGNALS_H
#define SWEEPDEMO_PLATFORM_TERMINATIONSIGNALS_H

void InstallTerminationHandlers();  // SIGINT, SIGTERM, SIGHUP
int TerminationSignal();            // 0, or the first signal that asked the program to end

#endif
