// Which instrument library the process runs on, and whether the programs can use it. The
// programs ask their instrument host, which loaded the library (InstrumentHostCheck.cpp); the
// host itself, and a test that links a library in, look at the library loaded in the process
// (LibraryCheck.cpp). A target links one of the two.
#ifndef SWEEPDEMO_INSTRUMENT_INSTRUMENTLIBRARY_H
#define SWEEPDEMO_INSTRUMENT_INSTRUMENTLIBRARY_H

#include <optional>
#include <string>

// "instrument library /usr/lib/x86_64-linux-gnu/libxemba.so.1 (simulated analyzer)": the file
// the loader took libxemba.so.1 from; the parenthesis only for the simulator. "no instrument
// library loaded" in a process that does not load it.
std::string DescribeInstrumentLibrary();

// Why the programs must not run on the libxemba.so.1 the loader took, or nothing when they may:
// a libxemba.so.1 in a folder of LD_LIBRARY_PATH ahead of it that the loader passed over
// (another machine's, unreadable, a dangling link, in a folder that cannot be searched, in a
// glibc-hwcaps subfolder), with its path and the reason; or a library that lacks one of the ten
// operations or exports one as data, naming them. Nothing in a process that does not load
// libxemba.so.1: it has the operations linked in. The programs refuse to start on a host that
// cannot load the library at all, with the loader's words on standard error.
std::optional<std::string> CheckInstrumentLibrary();

// The loaded library's own operation of this name; null when it lacks it or none is loaded.
void* FindInstrumentOperation(const char* name);

#endif
