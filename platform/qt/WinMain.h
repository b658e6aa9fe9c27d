// The program's entry: starts Qt, runs the application object's start-up, its message loop and
// its end, and returns the process's exit code.
#ifndef SWEEPDEMO_PLATFORM_QT_WINMAIN_H
#define SWEEPDEMO_PLATFORM_QT_WINMAIN_H

int AfxWinMain(int argc, char** argv);

#endif
