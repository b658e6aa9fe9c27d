#include "CacheEvictor.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace {

// The largest cache the system reports, in bytes; 0 when it reports none.
size_t LargestCacheBytes() {
    size_t largest = 0;
#ifdef _SC_LEVEL3_CACHE_SIZE
    largest = std::max(largest, static_cast<size_t>(std::max(sysconf(_SC_LEVEL3_CACHE_SIZE), 0L)));
    largest = std::max(largest, static_cast<size_t>(std::max(sysconf(_SC_LEVEL2_CACHE_SIZE), 0L)));
#endif
    for (int index = 0; index < 8; ++index) {
        std::ifstream size("/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) +
                           "/size");
        std::string text;
        if (!(size >> text) || text.empty()) continue;
        size_t bytes = std::stoul(text);
        if (text.back() == 'K') bytes <<= 10;
        if (text.back() == 'M') bytes <<= 20;
        largest = std::max(largest, bytes);
    }
    return largest;
}

}  // namespace

CacheEvictor::CacheEvictor()
    : m_buffer(std::max<size_t>(2 * LargestCacheBytes(), size_t{64} << 20)) {}

void CacheEvictor::Evict() {
    // A store to every line, through the cache: a large memset may bypass it with non-temporal
    // stores, which would leave the trace where it was.
    ++m_round;
    volatile unsigned char* line = m_buffer.data();
    for (size_t at = 0; at < m_buffer.size(); at += 64) line[at] = m_round;
}
