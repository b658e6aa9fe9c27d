// How a sweep over [start, stop] is taken. Its N points lie evenly from the start to the stop,
// both included, with N = floor(span / bin) + 1 for a bin of sample rate / FFT size (at least 2
// when the stop lies above the start). The analyzer computes bins one bin apart from the start,
// in tuning steps that each report the middle half of their FFT's bins, and each point shows the
// peak of the bins nearest to it: its bucket reaches half a point spacing either side.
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
    // The first reported bin of every step, counted from the FFT's lowest frequency.
    int32_t FirstUsableBin() const { return fftSize_ / 4; }

    // Bin j lies at start + j bins. These are the first bin and the number of steps that cover
    // the buckets of the first `points` points.
    int32_t FirstBin() const;
    int32_t Steps(int32_t points) const;
    // Where the analyzer tunes for step `step`, whose first usable bin is FirstBin() + step *
    // UsableBins().
    double StepCenterHz(int32_t step) const;
    // The point whose bucket holds bin j (it may lie outside the sweep), and the bin nearest to
    // point k.
    int32_t PointOfBin(int32_t bin) const;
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
