// A libxemba.so.1 that measures plausibly until the fault its environment names strikes:
//   HOSTILE_XEMBA_FAULT=crash|abort|exit|overrun|claim|hang|spin|print|leak
//   HOSTILE_XEMBA_CALL=XEMBA_...  the operation it strikes in (default XEMBA_GetFastSweep)
//   HOSTILE_XEMBA_AT=n            on that operation's n-th call (default 1), and every one after
//   HOSTILE_XEMBA_OVERRUN=n       overrun: the elements written past each buffer of the call
//   HOSTILE_XEMBA_POINTS=n        the sweeps' count (default 20)
//   HOSTILE_XEMBA_ONCE=FILE       strikes only while FILE does not exist, and makes it: once in
//                                 the life of the program, whatever hosts it starts
// hang and spin say "hostile: holding XEMBA_..." on standard error first. print and leak strike
// in every call: a line on standard output, and a megabyte never freed.
// claim writes 10 points of a sweep and claims them all. Built a second time with
// HOSTILE_XEMBA_RESET_AS_DATA, it exports XEMBA_Reset as an int instead of a function.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#ifdef HOSTILE_XEMBA_RESET_AS_DATA
#define XEMBA_Reset XEMBA_Reset_as_declared
#endif
#include "xemba.h"
#ifdef HOSTILE_XEMBA_RESET_AS_DATA
#undef XEMBA_Reset
#endif

namespace {

std::string Setting(const char* name, const char* otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : otherwise;
}

long Number(const char* name, long otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtol(value, nullptr, 10) : otherwise;
}

const std::string& Fault() {
    static const std::string fault = Setting("HOSTILE_XEMBA_FAULT", "");
    return fault;
}

int32_t Points() {
    return static_cast<int32_t>(Number("HOSTILE_XEMBA_POINTS", 20));
}

// Whether the fault strikes in this call of `name`; the faults of every call strike here too.
bool Strikes(const char* name) {
    static std::map<std::string, long> calls;
    const long call = ++calls[name];
    if (Fault() == "print") std::printf("hostile: %s\n", name);
    if (Fault() == "leak") std::memset(std::malloc(1 << 20), 1, 1 << 20);
    if (Setting("HOSTILE_XEMBA_CALL", "XEMBA_GetFastSweep") != name ||
        call < Number("HOSTILE_XEMBA_AT", 1)) {
        return false;
    }
    const std::string once = Setting("HOSTILE_XEMBA_ONCE", "");
    if (once.empty()) return true;
    std::FILE* const mark = std::fopen(once.c_str(), "wx");
    if (mark == nullptr) return false;
    std::fclose(mark);
    return true;
}

// The faults that end or hold a call wherever it strikes. A call held says so on standard error.
void EndOrHold(const char* name) {
    if (Fault() == "crash") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (Fault() == "abort") std::abort();
    if (Fault() == "exit") std::exit(3);
    if (Fault() == "hang" || Fault() == "spin") std::fprintf(stderr, "hostile: holding %s\n", name);
    if (Fault() == "hang") {
        for (;;) pause();
    }
    if (Fault() == "spin") {
        volatile unsigned long turns = 0;
        for (;;) turns = turns + 1;
    }
}

bool Call(const char* name) {
    if (!Strikes(name)) return false;
    EndOrHold(name);
    return true;
}

// Fills `capacity` elements, and as many past them as an overrun asks when the fault strikes.
template <class T>
void Fill(T* buffer, long capacity, bool struck, T value) {
    const long past = struck && Fault() == "overrun" ? Number("HOSTILE_XEMBA_OVERRUN", 1) : 0;
    for (long k = 0; k < capacity + past; ++k) buffer[k] = value;
}

int32_t Sweep(const char* name, double* trace, int32_t* pointCount) {
    const bool struck = Call(name);
    const int32_t capacity = *pointCount;
    if (struck && Fault() == "claim") {
        Fill(trace, std::min(capacity, 10), false, -50.0);
        return 0;
    }
    Fill(trace, capacity, struck, -50.0);
    return 0;
}

}  // namespace

extern "C" {

int32_t XEMBA_Initialize(void) {
    Call("XEMBA_Initialize");
    return 0;
}

int32_t XEMBA_SetTGFreqAtten(double, int32_t) {
    Call("XEMBA_SetTGFreqAtten");
    return 0;
}

int32_t XEMBA_Configure(double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
    Call("XEMBA_Configure");
    return 0;
}

int32_t XEMBA_GetSlowSweepCount(double, double, int32_t, int32_t) {
    Call("XEMBA_GetSlowSweepCount");
    return Points();
}

int32_t XEMBA_GetSlowSweep(double* trace, double, double, int32_t* pointCount, int32_t, int32_t,
                           int32_t, int32_t) {
    return Sweep("XEMBA_GetSlowSweep", trace, pointCount);
}

int32_t XEMBA_GetFastSweepCount(double, double, int32_t) {
    Call("XEMBA_GetFastSweepCount");
    return Points();
}

int32_t XEMBA_GetFastSweep(double* trace, double, double, int32_t* pointCount, int32_t, int32_t,
                           int32_t) {
    return Sweep("XEMBA_GetFastSweep", trace, pointCount);
}

#ifdef HOSTILE_XEMBA_RESET_AS_DATA
int32_t XEMBA_Reset = 0;
#else
int32_t XEMBA_Reset(void) {
    Call("XEMBA_Reset");
    return 0;
}
#endif

int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double*, int32_t sampleCount,
                              int32_t) {
    const bool struck = Call("XEMBA_GetIQDataPacket");
    Fill(iSamples, sampleCount, struck, 100);
    Fill(qSamples, sampleCount, struck, -100);
    return 0;
}

int32_t XEMBA_ProcTGSweep(double* levels, double, double, int32_t points, int32_t, double,
                          int32_t) {
    const bool struck = Call("XEMBA_ProcTGSweep");
    Fill(levels, points, struck, -3.0);
    return 0;
}

}  // extern "C"
