// How a sweep over [start, stop] is taken. Its N points lie evenly from the start to the stop,
// both included, with N = floor(span / bin) + 1 for a bin of sample rate / FFT size (at least 2
// when the stop lies above the start). The analyzer tunes in steps one FFT's middle half of bins
// wide, laid from the start one bin apart, and each step measures the points whose nearest bin
// it holds, each at the point's own frequency.
#ifndef SWEEPDEMO_SIMULATOR_SWEEPGEOMETRY_H
#define SWEEPDEMO_SIMULATOR_SWEEPGEOMETRY_H

#include <cstdint>

namespace xemba_sim {

struct SweepMode {
    double sampleRateHz;
    int32_t minFftSize;
    int32_t maxFftSize;
};

class SweepGeometry {
public:
    // Checks the arguments (FFT size a power of two within the mode's range, frequencies finite
    // and tunable, start not above stop, not too many points) and plans the sweep. Returns kOk or
    // the code of the first fault found.
    static int32_t Plan(const SweepMode& mode, double startHz, double stopHz, int32_t fftSize,
                        SweepGeometry& geometry);

    int32_t Points() const { return points_; }
    int32_t FftSize() const { return fftSize_; }
    double SampleRateHz() const { return sampleRateHz_; }
    double BinHz() const { return sampleRateHz_ / fftSize_; }
    int32_t UsableBins() const { return fftSize_ / 2; }

    // Bin j lies at start + j bins; step s holds bins s * UsableBins() to (s + 1) * UsableBins()
    // - 1. The number of steps that hold the first `points` points.
    int32_t Steps(int32_t points) const;
    // Where the analyzer tunes for step `step`: its middle bin.
    int32_t StepCenterBin(int32_t step) const { return step * UsableBins() + UsableBins() / 2; }
    double StepCenterHz(int32_t step) const { return startHz_ + StepCenterBin(step) * BinHz(); }
    // Point k's frequency in bins from the start, and the bin nearest to it.
    double PointBins(int32_t point) const { return point * spacingBins_; }
    int32_t NearestBin(int32_t point) const;
    // Point spacing in bins: 1 to 2, below 1 only for two points less than a bin apart, 0 for one.
    double SpacingBins() const { return spacingBins_; }
    // How long a real analyzer takes for this sweep: per step, the LO settling, then the frames.
    double ModelledTimeS(int32_t frames) const;

private:
    double startHz_ = 0.0;
    double sampleRateHz_ = 1.0;
    int32_t fftSize_ = 1;
    int32_t points_ = 0;
    double spacingBins_ = 0.0;
};

}  // namespace xemba_sim

#endif
