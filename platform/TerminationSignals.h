// Ending a program on SIGINT, SIGTERM or SIGHUP without leaving a half-written file behind. The
// first signal is only recorded, so the program can finish the library call under way and end by
// its own path (the runner gives that call a second, then ends its instrument host, which fails
// it); a second one ends it at once. A signal that arrives while a file is being written
// removes the writer's temporary file and ends the program at once. Either way the exit status is
// 128 plus the number of the signal that ended it.
#ifndef SWEEPDEMO_PLATFORM_TERMINATIONSIGNALS_H
#define SWEEPDEMO_PLATFORM_TERMINATIONSIGNALS_H

#include <string>

// Installs the handlers, so that they also work in a process 1, which the system spares every
// signal it has no handler for. A signal the program was started to ignore (under nohup, or as a
// shell's background job) stays ignored.
void InstallTerminationHandlers();  // SIGINT, SIGTERM, SIGHUP
int TerminationSignal();            // 0, or the first signal that asked the program to end
int TerminationStatus();            // 0, or 128 + that signal: the exit status it asks for

// For the file writer: until ReleaseTemporaryFile, a signal that ends the program removes the
// file `name` (a name without a slash) of the folder open as `folder` first. One file at a time.
void HoldTemporaryFile(int folder, const std::string& name);
void ReleaseTemporaryFile();

// For files that belong together: from DeferTermination to ResumeTermination a termination
// signal is only noted, so that it cannot end the program between the files' replacements.
// ResumeTermination then takes the signals noted as they would have been taken: the first of
// the run recorded, any further one ending the program at once.
void DeferTermination();
void ResumeTermination();

#endif
