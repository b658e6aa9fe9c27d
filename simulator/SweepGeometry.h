// How a sweep over [start, stop] is taken: points one FFT bin (sample rate / FFT size) apart from
// the start, measured in tuning steps that each report the middle half of their FFT's bins.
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
    // Where the analyzer tunes for step `step`: point step * UsableBins() falls on the first
    // usable bin.
    double StepCenterHz(int32_t step) const;

private:
    double startHz_ = 0.0;
    double sampleRateHz_ = 1.0;
    int32_t fftSize_ = 1;
    int32_t points_ = 0;
};

}  // namespace xemba_sim

#endif
