// The ten operations as the programs link them: each forwards to the loaded library's own,
// looked up at its first call. So the loader binds none of them when the program starts, and a
// library that lacks one is refused by the program's check at start, with a message naming it,
// rather than by the loader before the program runs or at the operation's first use.
#include <cstdio>
#include <cstdlib>

#include "InstrumentLibrary.h"
#include "xemba.h"

namespace {

template <class Function>
Function* LibraryOperation(const char* name) {
    void* address = FindInstrumentOperation(name);
    // The check at start lets no such library through.
    if (address == nullptr) {
        std::fprintf(stderr, "The instrument library has no %s.\n", name);
        std::abort();
    }
    return reinterpret_cast<Function*>(address);
}

}  // namespace

// The body of the forwarder `name`: its library's operation of that name, looked up once, called
// with the arguments.
#define FORWARD_TO_LIBRARY(name, ...)                                  \
    static auto* const call = LibraryOperation<decltype(name)>(#name); \
    return call(__VA_ARGS__)

extern "C" {

int32_t XEMBA_Initialize(void) {
    FORWARD_TO_LIBRARY(XEMBA_Initialize);
}

int32_t XEMBA_SetTGFreqAtten(double frequencyHz, int32_t attenuation) {
    FORWARD_TO_LIBRARY(XEMBA_SetTGFreqAtten, frequencyHz, attenuation);
}

int32_t XEMBA_Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                        int32_t decimation, int32_t reserved1, int32_t reserved2,
                        int32_t reserved3) {
    FORWARD_TO_LIBRARY(XEMBA_Configure, attenuationDb, mixer, sensitivity, decimation, reserved1,
                       reserved2, reserved3);
}

int32_t XEMBA_GetSlowSweepCount(double startHz, double stopHz, int32_t fftSize, int32_t reserved) {
    FORWARD_TO_LIBRARY(XEMBA_GetSlowSweepCount, startHz, stopHz, fftSize, reserved);
}

int32_t XEMBA_GetSlowSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t averages, int32_t reserved1,
                           int32_t reserved2) {
    FORWARD_TO_LIBRARY(XEMBA_GetSlowSweep, trace, startHz, stopHz, pointCount, fftSize, averages,
                       reserved1, reserved2);
}

int32_t XEMBA_GetFastSweepCount(double startHz, double stopHz, int32_t fftSize) {
    FORWARD_TO_LIBRARY(XEMBA_GetFastSweepCount, startHz, stopHz, fftSize);
}

int32_t XEMBA_GetFastSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t reserved1, int32_t reserved2) {
    FORWARD_TO_LIBRARY(XEMBA_GetFastSweep, trace, startHz, stopHz, pointCount, fftSize, reserved1,
                       reserved2);
}

int32_t XEMBA_Reset(void) {
    FORWARD_TO_LIBRARY(XEMBA_Reset);
}

int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                              int32_t sampleCount, int32_t reserved) {
    FORWARD_TO_LIBRARY(XEMBA_GetIQDataPacket, iSamples, qSamples, centerHz, sampleCount, reserved);
}

int32_t XEMBA_ProcTGSweep(double* levels, double startHz, double stepHz, int32_t points,
                          int32_t reserved1, double reserved2, int32_t reserved3) {
    FORWARD_TO_LIBRARY(XEMBA_ProcTGSweep, levels, startHz, stepHz, points, reserved1, reserved2,
                       reserved3);
}

}  // extern "C"

#undef FORWARD_TO_LIBRARY
