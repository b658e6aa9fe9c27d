// The window's ways out of a library call that never returns, for a program whose calls go to the
// instrument host: on SIGTERM or SIGINT the call's host is ended a second after the first signal,
// and the hung-call question offers to stop waiting, which ends it at once. Either way the call
// fails and the window goes on by its own path.
#ifndef SWEEPDEMO_APP_HOSTEDCALLS_H
#define SWEEPDEMO_APP_HOSTEDCALLS_H

void EndHungCallsOnTheHost();

#endif
