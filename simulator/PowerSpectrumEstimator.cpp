/*
 * Keeps a plan and window for each FFT size, whose buffer the caller fills through Frame before
 * PlainSpectrum transforms it and copies out scaled bins.
 */
#include "PowerSpectrumEstimator.h"

namespace xemba_sim {

PowerSpectrumEstimator::Transform& PowerSpectrumEstimator::TransformOf(int32_t fftSize) {
    // A size's first request inserts a null pointer, filled just below.
    std::unique_ptr<Transform>& transform = m_transforms[fftSize];
    if (!transform) {
        transform = std::make_unique<Transform>(fftSize);
    }
    return *transform;
}

std::complex<double>* PowerSpectrumEstimator::Frame(int32_t fftSize) {
    return TransformOf(fftSize).plan.Data();
}

void PowerSpectrumEstimator::PlainSpectrum(int32_t fftSize, int32_t lowestBin, int32_t count,
                                           std::complex<double>* bins, int32_t stride) {
    FftPlan& plan = TransformOf(fftSize).plan;
    plan.Execute();
    const std::complex<double>* data = plan.Data();
    const double scale = 1.0 / fftSize;
    for (int32_t j = 0; j < count; ++j) {
        // Bins may be negative: with size 8, bin -3 gives remainder -3, then index 5, and being
        // odd it takes the minus sign.
        const int32_t bin = lowestBin + j;
        // FFTW puts bin b at index b mod size; the window's peak lies in the frame's middle.
        const int32_t index = ((bin % fftSize) + fftSize) % fftSize;
        bins[static_cast<size_t>(j) * static_cast<size_t>(stride)] =
            data[index] * ((bin & 1) != 0 ? -scale : scale);
    }
}

}  // namespace xemba_sim
