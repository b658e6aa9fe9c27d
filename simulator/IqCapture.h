// One packet of baseband I/Q samples: tuned on the synthesiser grid, decimated, and scaled so a
// 0 dBm carrier has an amplitude of 2^24 counts, with 42 dB of headroom in 32 bits.
#ifndef SWEEPDEMO_SIMULATOR_IQCAPTURE_H
#define SWEEPDEMO_SIMULATOR_IQCAPTURE_H

#include <complex>
#include <cstdint>
#include <vector>

#include "MeasurementContext.h"

namespace xemba_sim {

class IqCapture {
public:
    static constexpr double kCountsPerRootMw = 16777216.0;

    // The grid frequency nearest to the request, kept within the tuning range.
    static double TunedCenterHz(double requestedHz, double tuningStepHz);

    // Fills count samples of I and Q taken at centerHz, at the slow sample rate divided by the
    // front end's decimation.
    void Capture(const MeasurementContext& context, double centerHz, int32_t count,
                 int32_t* iSamples, int32_t* qSamples);

private:
    // Samples are made in chunks so a long packet needs no buffer of its own size.
    std::vector<std::complex<double>> chunk_;
};

}  // namespace xemba_sim

#endif
