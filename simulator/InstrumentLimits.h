// What the simulated RV80 can do, and the bounds that keep a caller's argument from costing
// unbounded time or memory.
#ifndef SWEEPDEMO_SIMULATOR_INSTRUMENTLIMITS_H
#define SWEEPDEMO_SIMULATOR_INSTRUMENTLIMITS_H

#include <cstdint>

#include "InstrumentFacts.h"

namespace xemba_sim {

inline constexpr int32_t kFastSweepFrames = 4;
inline constexpr int32_t kMaxSweepPoints = 1 << 22;
inline constexpr int32_t kMaxAverages = 1024;
inline constexpr int32_t kMaxIQSamples = 1 << 20;
inline constexpr int32_t kMaxTgPoints = 1000000;
// The time the synthesiser takes to settle on a new frequency, before a sweep step or a generator
// point is measured.
inline constexpr double kSettleS = 200e-6;

inline bool IsTunable(double frequencyHz) {
    // False for NaN too.
    return frequencyHz >= kMinFrequencyHz && frequencyHz <= kMaxFrequencyHz;
}

}  // namespace xemba_sim

#endif
