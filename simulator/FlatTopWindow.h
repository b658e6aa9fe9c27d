// The HFT144D flat-top window: a carrier anywhere between two bins reads within 0.003 dB of its
// level, and sidelobes lie 144 dB down, so even a strong carrier leaves the noise floor clean.
#ifndef SWEEPDEMO_SIMULATOR_FLATTOPWINDOW_H
#define SWEEPDEMO_SIMULATOR_FLATTOPWINDOW_H

#include <cstdint>
#include <vector>

namespace xemba_sim {

class FlatTopWindow {
public:
    explicit FlatTopWindow(int32_t size);

    const std::vector<double>& Coefficients() const { return coefficients_; }
    // The sum of the coefficients: a tone's amplitude gain at its bin.
    double CoherentGain() const { return coherentGain_; }
    // Equivalent noise bandwidth in bins (about 4.54): noise power per bin relative to a tone's.
    double NoiseBandwidthBins() const { return noiseBandwidthBins_; }

private:
    std::vector<double> coefficients_;
    double coherentGain_ = 0.0;
    double noiseBandwidthBins_ = 0.0;
};

}  // namespace xemba_sim

#endif
