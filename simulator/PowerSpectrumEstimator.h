// The spectra of a sweep step's frames, and the flat-top window that reads them at any frequency.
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
    // Transforms the frame and writes bins lowestBin .. lowestBin + count (counted from the
    // center, the spectrum taken as periodic) to every stride-th element of `bins` as the
    // window's taps want them: (-1)^bin times the FFT's value over its size, in the samples'
    // units.
    void PlainSpectrum(int32_t fftSize, int32_t lowestBin, int32_t count,
                       std::complex<double>* bins, int32_t stride);
    const FlatTopWindow& Window(int32_t fftSize) { return TransformOf(fftSize).window; }

private:
    struct Transform {
        explicit Transform(int32_t size) : plan(size), window(size) {}
        FftPlan plan;
        FlatTopWindow window;
    };
    Transform& TransformOf(int32_t fftSize);

    std::map<int32_t, std::unique_ptr<Transform>> m_transforms;
};

}  // namespace xemba_sim

#endif
