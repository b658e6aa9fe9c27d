#include "InstrumentBuffers.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <iterator>
#include <map>
#include <mutex>
#include <new>
#include <optional>

namespace {

struct SharedBuffer {
    int fd;
    unsigned char* mapping;
    size_t mappingBytes;
    size_t offset;  // of the buffer in its memfd and its mapping
    size_t bytes;   // the library's part
};

std::atomic<bool> sharing{false};
std::mutex registryMutex;
// The last buffer released, kept for the next of the same size: a series of sweeps then writes
// into the same pages, which the host keeps mapped, and no new memory is faulted in for each.
std::optional<SharedBuffer> parked;
// By the address each buffer starts at.
std::map<const void*, SharedBuffer>& Registry() {
    static std::map<const void*, SharedBuffer> registry;
    return registry;
}

size_t PageBytes() {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return page;
}

size_t RoundedUp(size_t bytes, size_t page) {
    return (bytes + page - 1) / page * page;
}

// A memfd is a file, so a file-size limit (ulimit -f) holds for it too; but these bytes are no
// file the user meant to limit. The soft limit is lifted for the resize alone, as far as the hard
// one allows, and never so that the resize would raise SIGXFSZ.
bool Resize(int fd, size_t bytes) {
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur >= bytes) {
        return ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    }
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < bytes) return false;
    rlimit lifted = limit;
    lifted.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_FSIZE, &lifted) != 0) return false;
    const bool resized = ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    setrlimit(RLIMIT_FSIZE, &limit);
    return resized;
}

void Free(const SharedBuffer& buffer) {
    munmap(buffer.mapping, buffer.mappingBytes);
    close(buffer.fd);
}

// Keeps `buffer` (or nothing) as the one buffer kept beyond its use, freeing the one kept before.
// Called with registryMutex held.
void Park(std::optional<SharedBuffer> buffer) {
    if (parked) Free(*parked);
    parked = buffer;
}

void* AllocateShared(size_t bytes, size_t trailingBytes) {
    const size_t page = PageBytes();
    // The library's part ends at a page boundary.
    const size_t offset = (page - bytes % page) % page;
    const size_t mappingBytes = RoundedUp(offset + bytes + trailingBytes, page);
    {
        const std::lock_guard lock(registryMutex);
        if (parked && parked->bytes == bytes && parked->mappingBytes == mappingBytes) {
            unsigned char* const start = parked->mapping + parked->offset;
            Registry().emplace(start, *parked);
            parked.reset();
            return start;
        }
        // Only one buffer is ever kept beyond its use.
        Park(std::nullopt);
    }
    const int fd = memfd_create("sweepdemo-samples", MFD_CLOEXEC);
    if (fd < 0) throw std::bad_alloc();
    if (!Resize(fd, mappingBytes)) {
        close(fd);
        throw std::bad_alloc();
    }
    void* mapping = mmap(nullptr, mappingBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapping == MAP_FAILED) {
        close(fd);
        throw std::bad_alloc();
    }
    auto* start = static_cast<unsigned char*>(mapping);
    const std::lock_guard lock(registryMutex);
    Registry().emplace(start + offset, SharedBuffer{fd, start, mappingBytes, offset, bytes});
    return start + offset;
}

}  // namespace

void* AllocateInstrumentBuffer(size_t bytes, size_t trailingBytes) {
    if (sharing.load()) return AllocateShared(bytes, trailingBytes);
    return ::operator new(bytes + trailingBytes);
}

void ReleaseInstrumentBuffer(void* buffer) {
    if (buffer == nullptr) return;
    {
        const std::lock_guard lock(registryMutex);
        const auto found = Registry().find(buffer);
        if (found != Registry().end()) {
            Park(found->second);
            Registry().erase(found);
            return;
        }
    }
    ::operator delete(buffer);
}

void ShareInstrumentBuffers() {
    sharing.store(true);
}

std::optional<SharedPlace> FindSharedBuffer(const void* buffer) {
    const std::lock_guard lock(registryMutex);
    auto next = Registry().upper_bound(buffer);
    if (next == Registry().begin()) return std::nullopt;
    const SharedBuffer& shared = std::prev(next)->second;
    const auto* start = static_cast<const unsigned char*>(std::prev(next)->first);
    const auto* at = static_cast<const unsigned char*>(buffer);
    if (at >= start + shared.bytes && !(shared.bytes == 0 && at == start)) return std::nullopt;
    const auto into = static_cast<size_t>(at - start);
    return SharedPlace{shared.fd, shared.offset + into, shared.bytes - into};
}
