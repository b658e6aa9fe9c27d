#include "ColouredNoise.h"

#include <cmath>

namespace xemba_sim {

void ColouredNoise::Shape(int32_t count, const std::function<double(double)>& relativePower) {
    if (Count() != count) {
        plan_ = std::make_unique<FftPlan>(count);
    }
    amplitudes_.resize(static_cast<size_t>(count));
    for (int32_t m = 0; m < count; ++m) {
        const int32_t bin = m <= count / 2 ? m : m - count;
        amplitudes_[static_cast<size_t>(m)] =
            std::sqrt(relativePower(static_cast<double>(bin) / count));
    }
}

const std::complex<double>* ColouredNoise::Draw(double whitePower, Random& random) {
    // Each bin's real and imaginary parts carry half of its share of the power.
    const double sigma = std::sqrt(0.5 * whitePower / Count());
    std::complex<double>* data = plan_->Data();
    random.ComplexNormals(data, amplitudes_.size());
    for (size_t m = 0; m < amplitudes_.size(); ++m) {
        data[m] *= sigma * amplitudes_[m];
    }
    plan_->Execute();
    return data;
}

}  // namespace xemba_sim
