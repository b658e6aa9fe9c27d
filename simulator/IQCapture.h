// One packet of baseband I/Q samples: tuned on the synthesiser grid, through the receiver (its
// mixer, phase noise and ADC), the I/Q demodulator's imbalance and DC offset and the decimation
// filter, and scaled so a 0 dBm carrier has an amplitude of 2^24 counts.
#ifndef SWEEPDEMO_SIMULATOR_IQCAPTURE_H
#define SWEEPDEMO_SIMULATOR_IQCAPTURE_H

#include <complex>
#include <cstdint>
#include <vector>

#include "ColouredNoise.h"
#include "MeasurementContext.h"

namespace xemba_sim {

class IQCapture {
public:
    static constexpr double kCountsPerRootMw = 16777216.0;

    // The grid frequency nearest to the request, kept within the tuning range.
    static double TunedCenterHz(double requestedHz, double tuningStepHz);

    // Fills count samples of I and Q taken at centerHz, at the slow sample rate divided by the
    // front end's decimation. Returns true when the front end was overloaded: the mixer
    // compressed or the ADC clipped.
    bool Capture(const MeasurementContext& context, double centerHz, int32_t count,
                 int32_t* iSamples, int32_t* qSamples);

private:
    // What the thermal noise's shape depends on.
    struct NoiseShape {
        int32_t count;
        int32_t decimation;
        int32_t filterOrder;
        double filterEdge;
        bool operator==(const NoiseShape&) const = default;
    };
    // The thermal noise as the decimation filter leaves it: its density at each output frequency
    // is the filter's power response there and at every alias the decimation folds onto it.
    void AddThermalNoise(const MeasurementContext& context, double centerHz, double sampleRateHz);

    std::vector<std::complex<double>> m_samples;
    ColouredNoise m_thermalNoise;
    NoiseShape m_thermalShape{};
};

}  // namespace xemba_sim

#endif
