/*
 * Makes random blocks with a chosen spectrum: Draw scales fresh normals by the amplitudes Shape
 * stored, then transforms them in place. Shape must run first, as it creates the plan.
 */
#include "ColouredNoise.h"

#include <cmath>

namespace xemba_sim {

void ColouredNoise::Shape(int32_t count, const std::function<double(double)>& relativePower) {
    if (Count() != count) {
        m_plan = std::make_unique<FftPlan>(count);
    }
    m_amplitudes.resize(static_cast<size_t>(count));
    for (int32_t m = 0; m < count; ++m) {
        // Bins past the middle are negative frequencies: with count 8, m = 4 gives 0.5 and m = 5
        // gives -3 / 8 = -0.375.
        const int32_t bin = m <= count / 2 ? m : m - count;
        m_amplitudes[static_cast<size_t>(m)] =
            std::sqrt(relativePower(static_cast<double>(bin) / count));
    }
}

const std::complex<double>* ColouredNoise::Draw(double whitePower, Random& random) {
    // Each bin's real and imaginary parts carry half of its share of the power.
    const double sigma = std::sqrt(0.5 * whitePower / Count());
    std::complex<double>* data = m_plan->Data();
    random.ComplexNormals(data, m_amplitudes.size());
    for (size_t m = 0; m < m_amplitudes.size(); ++m) {
        data[m] *= sigma * m_amplitudes[m];
    }
    m_plan->Execute();
    // The buffer stays the plan's; the caller must not free it.
    return data;
}

}  // namespace xemba_sim
