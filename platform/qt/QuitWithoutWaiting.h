// The way out of an instrument call that may never return.
#ifndef SWEEPDEMO_PLATFORM_QT_QUITWITHOUTWAITING_H
#define SWEEPDEMO_PLATFORM_QT_QUITWITHOUTWAITING_H

// Ends the program at once with status 1: the recent-file list is written, the policy's notice
// (InstrumentWaitPolicy) goes to standard error, and nothing else runs.
// The instrument thread is abandoned, not joined, and nothing the call under way may still write
// into is freed. No file is left half written: writes run on this thread, never during an event
// loop, so none is under way when this runs from one.
[[noreturn]] void QuitWithoutWaiting();

#endif
