// Puts what a turn will read out of the processor's caches, so that it comes from memory: a
// trace that fits the last-level cache would otherwise be read at the cache's speed, which no
// first paint of a new trace sees.
#ifndef SWEEPDEMO_BENCH_CACHEEVICTOR_H
#define SWEEPDEMO_BENCH_CACHEEVICTOR_H

#include <cstddef>
#include <vector>

class CacheEvictor {
public:
    // A buffer twice the size of the last-level cache, at least 64 MiB.
    CacheEvictor();

    // Writes to every cache line of the buffer.
    void Evict();

    size_t Bytes() const { return m_buffer.size(); }

private:
    std::vector<unsigned char> m_buffer;
    unsigned char m_round = 0;
};

#endif
