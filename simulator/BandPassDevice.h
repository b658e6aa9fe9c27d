// The device under test: a Butterworth band-pass of the given order, from the low-pass prototype
// by f -> (f^2 - f0^2) / (f B), f0^2 = low * high, B = high - low, so
//   response(f) = -insertion loss - 10 log10(1 + ((f^2 - f0^2) / (f B))^(2 order)) dB,
// 3 dB down at both edges. With the low edge at 0 it is a low-pass cut off at the high edge.
#ifndef SWEEPDEMO_SIMULATOR_BANDPASSDEVICE_H
#define SWEEPDEMO_SIMULATOR_BANDPASSDEVICE_H

#include <cstdint>

namespace xemba_sim {

class BandPassDevice {
public:
    BandPassDevice(double lowEdgeHz, double highEdgeHz, int32_t order, double insertionLossDb);

    // Gain in dB at this frequency; never below -300 dB.
    double ResponseDb(double frequencyHz) const;

private:
    double m_lowEdgeHz;
    double m_highEdgeHz;
    int32_t m_order;
    double m_insertionLossDb;
};

}  // namespace xemba_sim

#endif
