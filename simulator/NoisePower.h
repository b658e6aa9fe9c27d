// The power of a sweep step's points in one block of frames whose bins hold white noise alone, in
// single precision: its points' powers need no more than its 24 bits. The vectors run across
// eight points at a time rather than across the frames, so that each of a point's taps meets its
// bins in one load, and every width gives the same bits: the same operations in the same order,
// none fused.
#ifndef SWEEPDEMO_SIMULATOR_NOISEPOWER_H
#define SWEEPDEMO_SIMULATOR_NOISEPOWER_H

#include <cstdint>

#include "FlatTopWindow.h"
#include "SweepPlan.h"

namespace xemba_sim {

// Adds to powerSums[k - first] the power of point k, for k from first to last - 1, summed over
// the block's frames. `bins` holds the real parts of the first frame's `keptBins` kept bins, then
// their imaginary parts, then the next frame's, kBlockFrames frames in all.
void AccumulateNoisePower(const FlatTopWindow& window, const SweepPlan& plan, int32_t first,
                          int32_t last, const float* bins, int32_t keptBins, double* powerSums);

}  // namespace xemba_sim

#endif
