// Gaussian noise of a given spectrum: independent complex normals on the bins of one periodic
// realisation, each scaled to its bin's share of the power, transformed once. The LO's phase
// noise and the I/Q capture's thermal noise behind the decimation filter are drawn this way.
#ifndef SWEEPDEMO_SIMULATOR_COLOUREDNOISE_H
#define SWEEPDEMO_SIMULATOR_COLOUREDNOISE_H

#include <complex>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "FftPlan.h"
#include "Random.h"

namespace xemba_sim {

class ColouredNoise {
public:
    // Shapes realisations of `count` samples: the bin at `fraction` of the sample rate (-0.5 to
    // 0.5) gets relativePower(fraction) of a white bin's power. The shape must be even, as the
    // transform turns each bin's frequency round.
    void Shape(int32_t count, const std::function<double(double)>& relativePower);
    int32_t Count() const { return static_cast<int32_t>(m_amplitudes.size()); }
    // One realisation whose samples have E|x|^2 = whitePower times the shape's mean: valid until
    // the next call.
    const std::complex<double>* Draw(double whitePower, Random& random);

private:
    std::unique_ptr<FftPlan> m_plan;
    std::vector<double> m_amplitudes;
};

}  // namespace xemba_sim

#endif
