// Which instrument library the process runs on, for the programs' --version.
#ifndef SWEEPDEMO_PLATFORM_INSTRUMENTLIBRARY_H
#define SWEEPDEMO_PLATFORM_INSTRUMENTLIBRARY_H

#include <string>

// "instrument library /usr/lib/x86_64-linux-gnu/libxemba.so.1 (simulated analyzer)": the file
// the loader took libxemba.so.1 from, found through one of its symbols; the parenthesis only for
// the simulator. "no instrument library loaded" in a process that does not link it.
std::string DescribeInstrumentLibrary();

#endif
