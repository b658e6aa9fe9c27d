// Buffers handed to the instrument library. A library may write past the capacity it is told, so
// each buffer holds a guard band of kGuardBandElements more, set to a known pattern; a changed
// pattern after the call shows that the library wrote past its buffer, and what it wrote there
// landed in the buffer's own memory rather than in anything else of the program. The memory comes
// from InstrumentBuffers.h, so that the instrument host can fill it where it lies.
#ifndef SWEEPDEMO_DOCUMENT_LIBRARYBUFFER_H
#define SWEEPDEMO_DOCUMENT_LIBRARYBUFFER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "InstrumentBuffers.h"

constexpr size_t kGuardBandElements = 256;

// Sets these bytes to the pattern; tells whether they all still hold it.
void FillGuardBand(void* band, size_t bytes);
bool GuardBandIntact(const void* band, size_t bytes);

struct LibraryBufferRelease {
    void operator()(void* buffer) const { ReleaseInstrumentBuffer(buffer); }
};
template <class T>
using LibraryBufferPtr = std::unique_ptr<T[], LibraryBufferRelease>;

// `capacity` elements holding `fill` (zero unless given), then the guard band.
template <class T>
LibraryBufferPtr<T> NewLibraryBuffer(size_t capacity, T fill = T{}) {
    static_assert(std::is_trivial_v<T>);
    LibraryBufferPtr<T> buffer(static_cast<T*>(
        AllocateInstrumentBuffer(capacity * sizeof(T), kGuardBandElements * sizeof(T))));
    std::fill_n(buffer.get(), capacity, fill);
    FillGuardBand(buffer.get() + capacity, kGuardBandElements * sizeof(T));
    return buffer;
}

// A level no library computes, not even as its NaN: what a sweep's points hold until the library
// writes them, so that points it claims without writing are known.
double UnwrittenLevel();
// How many of these levels the library wrote.
size_t CountWritten(const double* levels, size_t count);
// The result line of a sweep that claimed more points than it wrote: "XEMBA_GetFastSweep claimed
// 500 points but wrote 10".
std::string ClaimedResult(const char* call, int32_t claimed, size_t written);

// The same as a vector, for buffers the document keeps: resize it to `capacity` once checked.
template <class T>
std::vector<T> NewLibraryVector(size_t capacity) {
    std::vector<T> buffer(capacity + kGuardBandElements);
    FillGuardBand(buffer.data() + capacity, kGuardBandElements * sizeof(T));
    return buffer;
}

// True when the library changed anything after the first `capacity` elements.
template <class T>
bool WrotePast(const T* buffer, size_t capacity) {
    return !GuardBandIntact(buffer + capacity, kGuardBandElements * sizeof(T));
}

// The result line of such a call: "XEMBA_GetFastSweep wrote past the 569 points it was given".
std::string WrotePastResult(const char* call, int32_t capacity, const char* elements);

#endif
