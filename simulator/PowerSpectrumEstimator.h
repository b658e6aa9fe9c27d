// Averaged power spectra of windowed frames, calibrated so a carrier reads its power in its bin.
// Plans and windows are made once per FFT size and kept.
#ifndef SWEEPDEMO_SIMULATOR_POWERSPECTRUMESTIMATOR_H
#define SWEEPDEMO_SIMULATOR_POWERSPECTRUMESTIMATOR_H

#include <complex>
#include <cstdint>
#include <map>
#include <memory>

#include "FftPlan.h"
#include "FlatTopWindow.h"

namespace xemba_sim {

class PowerSpectrumEstimator {
public:
    // The frame buffer of this size, for the caller to fill with samples.
    std::complex<double>* Frame(int32_t fftSize);
    // Windows and transforms the frame, adds `added` (calibrated bin values, or null) to bins
    // firstBin .. firstBin + count (counted from the lowest frequency, -fftSize/2), and adds their
    // power to powerSums, in the samples' units squared.
    void AccumulateFrame(int32_t fftSize, int32_t firstBin, int32_t count,
                         const std::complex<double>* added, double* powerSums);

private:
    struct Transform {
        explicit Transform(int32_t size) : plan(size), window(size) {}
        FftPlan plan;
        FlatTopWindow window;
    };
    Transform& TransformOf(int32_t fftSize);

    std::map<int32_t, std::unique_ptr<Transform>> transforms_;
};

}  // namespace xemba_sim

#endif
