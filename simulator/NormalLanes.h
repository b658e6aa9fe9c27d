// Eight xoshiro256** streams drawn side by side, each turned into standard normals by the
// ziggurat: a batch's draws fill vector registers instead of waiting on one stream's chain of
// steps. Every vector width gives the same numbers.
#ifndef SWEEPDEMO_SIMULATOR_NORMALLANES_H
#define SWEEPDEMO_SIMULATOR_NORMALLANES_H

#include <array>
#include <cstddef>
#include <cstdint>

#include "Ziggurat.h"

namespace xemba_sim {

class NormalLanes {
public:
    static constexpr size_t kLanes = 8;

    // Seeds every lane from this splitmix64 state, which it moves on.
    void Seed(uint64_t& splitMix);
    // Fills `count` standard normals, a multiple of kLanes: value i from lane i % kLanes.
    void Fill(double* values, size_t count);
    // Fills `count` standard normals in single precision, a multiple of 2 kLanes, two from each
    // draw of 64 bits: values 2 l and 2 l + 1 of every 2 kLanes from lane l, its draw's low half
    // first. Each takes 23 bits of abscissa, which single precision holds whole.
    void FillSingle(float* values, size_t count);

    // Word w of every lane's state: m_words[w][lane].
    using Words = std::array<std::array<uint64_t, kLanes>, 4>;

private:
    alignas(64) Words m_words{};
    // The uniforms for the wedges of the single-precision draws outside their layers.
    alignas(64) Words m_wedgeWords{};
    // Settles the draws that fall in the ziggurat's tail or a wedge.
    Xoshiro m_retry;
};

}  // namespace xemba_sim

#endif
