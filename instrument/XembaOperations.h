// The one list of the ten operations of xemba.h. Each entry gives the operation's name, its
// parameters, the same names as arguments, and its sample buffers: which argument points to one,
// which argument (or the int it points to) holds its capacity in elements, and what those
// elements are called in a message. The forwarders of the programs, the instrument host and the
// check at start are all made from it:
//     #define NAME(name, parameters, arguments, buffers) #name,
//     const char* const names[] = {XEMBA_OPERATIONS(NAME)};
#ifndef SWEEPDEMO_INSTRUMENT_XEMBAOPERATIONS_H
#define SWEEPDEMO_INSTRUMENT_XEMBAOPERATIONS_H

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "xemba.h"

#define XEMBA_OPERATIONS(X)                                                                        \
    X(XEMBA_Initialize, (void), (), ())                                                            \
    X(XEMBA_SetTGFreqAtten, (double frequencyHz, int32_t attenuation), (frequencyHz, attenuation), \
      ())                                                                                          \
    X(XEMBA_Configure,                                                                             \
      (double attenuationDb, int32_t mixer, int32_t sensitivity, int32_t decimation,               \
       int32_t reserved1, int32_t reserved2, int32_t reserved3),                                   \
      (attenuationDb, mixer, sensitivity, decimation, reserved1, reserved2, reserved3), ())        \
    X(XEMBA_GetSlowSweepCount, (double startHz, double stopHz, int32_t fftSize, int32_t reserved), \
      (startHz, stopHz, fftSize, reserved), ())                                                    \
    X(XEMBA_GetSlowSweep,                                                                          \
      (double* trace, double startHz, double stopHz, int32_t* pointCount, int32_t fftSize,         \
       int32_t averages, int32_t reserved1, int32_t reserved2),                                    \
      (trace, startHz, stopHz, pointCount, fftSize, averages, reserved1, reserved2),               \
      ({0, 3, "points"}))                                                                          \
    X(XEMBA_GetFastSweepCount, (double startHz, double stopHz, int32_t fftSize),                   \
      (startHz, stopHz, fftSize), ())                                                              \
    X(XEMBA_GetFastSweep,                                                                          \
      (double* trace, double startHz, double stopHz, int32_t* pointCount, int32_t fftSize,         \
       int32_t reserved1, int32_t reserved2),                                                      \
      (trace, startHz, stopHz, pointCount, fftSize, reserved1, reserved2), ({0, 3, "points"}))     \
    X(XEMBA_Reset, (void), (), ())                                                                 \
    X(XEMBA_GetIQDataPacket,                                                                       \
      (int32_t * iSamples, int32_t * qSamples, double* centerHz, int32_t sampleCount,              \
       int32_t reserved),                                                                          \
      (iSamples, qSamples, centerHz, sampleCount, reserved),                                       \
      ({0, 3, "samples"}, {1, 3, "samples"}))                                                      \
    X(XEMBA_ProcTGSweep,                                                                           \
      (double* levels, double startHz, double stepHz, int32_t points, int32_t reserved1,           \
       double reserved2, int32_t reserved3),                                                       \
      (levels, startHz, stepHz, points, reserved1, reserved2, reserved3), ({0, 3, "points"}))

namespace xemba {

// Operations by their place in the list.
enum class Operation : uint32_t {
#define XEMBA_OPERATION_ENUMERATOR(name, parameters, arguments, buffers) name,
    XEMBA_OPERATIONS(XEMBA_OPERATION_ENUMERATOR)
#undef XEMBA_OPERATION_ENUMERATOR
};

// A pointer argument that is a sample buffer; other pointer arguments are single values that go
// in and come back.
struct BufferArgument {
    int pointer = -1;           // index of the pointer argument; -1 for an unused entry
    int capacity = -1;          // index of the argument that gives its capacity in elements
    const char* elements = "";  // "points", "samples"
};

constexpr size_t kMaxBuffers = 2;
constexpr size_t kMaxArguments = 8;

struct OperationInfo {
    const char* name;
    BufferArgument buffers[kMaxBuffers];
};

#define XEMBA_OPERATION_BRACED(...) \
    { __VA_ARGS__ }
#define XEMBA_OPERATION_INFO(name, parameters, arguments, buffers) \
    OperationInfo{#name, XEMBA_OPERATION_BRACED buffers},
inline constexpr OperationInfo kOperations[] = {XEMBA_OPERATIONS(XEMBA_OPERATION_INFO)};
#undef XEMBA_OPERATION_INFO
#undef XEMBA_OPERATION_BRACED

inline constexpr size_t kOperationCount = std::size(kOperations);

constexpr const OperationInfo& Info(Operation operation) {
    return kOperations[static_cast<size_t>(operation)];
}

}  // namespace xemba

#endif
