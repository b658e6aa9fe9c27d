// Memory for the buffers a library call fills. Until the program starts an instrument host it is
// ordinary heap memory; from then on each buffer is a memfd of its own, mapped here and, for the
// call, in the host, so that what the library writes is never copied. A shared buffer is laid out
// so that its first `bytes` end at a page boundary: the host puts an inaccessible page there.
#ifndef SWEEPDEMO_INSTRUMENT_INSTRUMENTBUFFERS_H
#define SWEEPDEMO_INSTRUMENT_INSTRUMENTBUFFERS_H

#include <cstddef>
#include <cstdint>
#include <optional>

// `bytes` for the library, then `trailingBytes` more that the caller keeps for itself; aligned
// for any element type. Throws std::bad_alloc when no memory can be had.
void* AllocateInstrumentBuffer(size_t bytes, size_t trailingBytes);
// Releases what AllocateInstrumentBuffer gave; null is ignored. The last shared buffer released
// is kept for the next allocation of its size.
void ReleaseInstrumentBuffer(void* buffer);

// From now on buffers are shared; called once a host runs.
void ShareInstrumentBuffers();

// Where `buffer` lies in its memfd: the descriptor, the offset, and how many bytes from there on
// belong to the library's part. Nothing for memory that is not a shared buffer's.
struct SharedPlace {
    int fd;
    uint64_t offset;
    uint64_t bytes;
};
std::optional<SharedPlace> FindSharedBuffer(const void* buffer);

#endif
