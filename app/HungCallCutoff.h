// The window's way out of a library call that never returns, on SIGTERM or SIGINT: the call's
// instrument host is ended a second after the first signal, the call fails, and the window closes
// by its own path. Only for a program whose calls go to the instrument host.
#ifndef SWEEPDEMO_APP_HUNGCALLCUTOFF_H
#define SWEEPDEMO_APP_HUNGCALLCUTOFF_H

void EndHungCallsOnClosingSignals();

#endif
