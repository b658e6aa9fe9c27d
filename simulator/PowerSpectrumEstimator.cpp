#include "PowerSpectrumEstimator.h"

#include <complex>
#include <vector>

namespace xemba_sim {

PowerSpectrumEstimator::Transform& PowerSpectrumEstimator::TransformOf(int32_t fftSize) {
    std::unique_ptr<Transform>& transform = transforms_[fftSize];
    if (!transform) {
        transform = std::make_unique<Transform>(fftSize);
    }
    return *transform;
}

std::complex<double>* PowerSpectrumEstimator::Frame(int32_t fftSize) {
    return TransformOf(fftSize).plan.Data();
}

void PowerSpectrumEstimator::AccumulateFrame(int32_t fftSize, int32_t firstBin, int32_t count,
                                             const std::complex<double>* added, double* powerSums) {
    Transform& transform = TransformOf(fftSize);
    std::complex<double>* data = transform.plan.Data();
    const std::vector<double>& window = transform.window.Coefficients();
    for (int32_t j = 0; j < fftSize; ++j) {
        data[j] *= window[static_cast<size_t>(j)];
    }
    transform.plan.Execute();
    const double toAmplitude = 1.0 / transform.window.CoherentGain();
    for (int32_t j = 0; j < count; ++j) {
        // Bin firstBin + j from the bottom sits at FFTW index (firstBin + j + size/2) mod size.
        const int32_t index = (firstBin + j + fftSize / 2) % fftSize;
        const std::complex<double> bin = data[index] * toAmplitude;
        powerSums[j] += std::norm(added ? bin + added[j] : bin);
    }
}

}  // namespace xemba_sim
