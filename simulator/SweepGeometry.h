// How a sweep over [start, stop] is taken. Its N points lie evenly from the start to the stop,
// both included, with N = floor(span / bin) + 1 for a bin of sample rate / FFT size (at least 2
// when the stop lies above the start). The analyzer tunes in steps laid from the start one bin
// apart, and each step measures the points that lie within its bins, each at the point's own
// frequency. A step holds the middle half of its FFT's bins, or fewer where the window's main
// lobe about its outermost points would not fit inside the IF: at FFT 16, two.
#ifndef SWEEPDEMO_SIMULATOR_SWEEPGEOMETRY_H
#define SWEEPDEMO_SIMULATOR_SWEEPGEOMETRY_H

#include <cstdint>

#include "FlatTopWindow.h"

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

    int32_t Points() const { return m_points; }
    int32_t FftSize() const { return m_fftSize; }
    double SampleRateHz() const { return m_sampleRateHz; }
    double BinHz() const { return m_sampleRateHz / m_fftSize; }
    // A step's width in bins: half the FFT's, and at most as many as leave the window's main lobe
    // whole inside the IF about every point the step measures.
    int32_t UsableBins() const;
    // The step's bins a point's reading takes either side of it: from a point 7 bins below the
    // step's lowest bin to 8 above its highest.
    int32_t KeptHalfWidthBins() const {
        return UsableBins() / 2 + FlatTopWindow::kMainLobeBins + 1;
    }

    // Bin j lies at start + j bins; step s holds the points from s * UsableBins() bins up to
    // (s + 1) * UsableBins(). The number of steps that hold the first `points` points, and the
    // step that holds a point.
    int32_t Steps(int32_t points) const;
    int32_t StepOf(int32_t point) const;
    // Where the analyzer tunes for step `step`: its middle bin.
    int32_t StepCenterBin(int32_t step) const { return step * UsableBins() + UsableBins() / 2; }
    double StepCenterHz(int32_t step) const { return m_startHz + StepCenterBin(step) * BinHz(); }
    // Point k's frequency in bins from the start.
    double PointBins(int32_t point) const { return point * m_spacingBins; }
    // Point spacing in bins: 1 to 2, below 1 only for two points less than a bin apart, 0 for one.
    double SpacingBins() const { return m_spacingBins; }
    // How long a real analyzer takes for this sweep: per step, the LO settling, then the frames.
    double ModelledTimeS(int32_t frames) const;

    bool operator==(const SweepGeometry&) const = default;

private:
    double m_startHz = 0.0;
    double m_sampleRateHz = 1.0;
    int32_t m_fftSize = 1;
    int32_t m_points = 0;
    double m_spacingBins = 0.0;
};

}  // namespace xemba_sim

#endif
