// The power of a sweep step's points in one block of frames: each point's taps applied to the
// kept bins of all the block's frames at once, on the widest vectors the processor has. Every
// width gives the same bits: the same operations in the same order, none fused.
#ifndef SWEEPDEMO_SIMULATOR_BLOCKPOWER_H
#define SWEEPDEMO_SIMULATOR_BLOCKPOWER_H

#include <cstdint>

#include "FlatTopWindow.h"
#include "SweepPlan.h"

namespace xemba_sim {

// The frames a block holds: each kept bin is that many complex values side by side.
inline constexpr int32_t kBlockFrames = 4;

// Adds to powerSums[k - first] the power of point k, for k from first to last - 1, summed over
// the block's frames; blockBins holds the step's kept bins, kBlockFrames complex values each.
void AccumulateBlockPower(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                          int32_t last, const double* blockBins, double* powerSums);

}  // namespace xemba_sim

#endif
