// Buffers handed to the instrument library. A library may write past the capacity it is told, so
// each buffer holds a guard band of kGuardBandElements more, set to a known pattern; a changed
// pattern after the call shows that the library wrote past its buffer, and what it wrote there
// landed in the buffer's own memory rather than in anything else of the program.
#ifndef SWEEPDEMO_DOCUMENT_LIBRARYBUFFER_H
#define SWEEPDEMO_DOCUMENT_LIBRARYBUFFER_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr size_t kGuardBandElements = 256;

// Sets these bytes to the pattern; tells whether they all still hold it.
void FillGuardBand(void* band, size_t bytes);
bool GuardBandIntact(const void* band, size_t bytes);

// `capacity` zeroed elements, then the guard band.
template <class T>
std::unique_ptr<T[]> NewLibraryBuffer(size_t capacity) {
    std::unique_ptr<T[]> buffer(new T[capacity + kGuardBandElements]());
    FillGuardBand(buffer.get() + capacity, kGuardBandElements * sizeof(T));
    return buffer;
}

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
