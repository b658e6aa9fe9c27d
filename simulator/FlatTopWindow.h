// The HFT144D flat-top window: a carrier anywhere between two bins reads within 0.003 dB of its
// level, and sidelobes lie 144 dB down, so even a strong carrier leaves the noise floor clean.
#ifndef SWEEPDEMO_SIMULATOR_FLATTOPWINDOW_H
#define SWEEPDEMO_SIMULATOR_FLATTOPWINDOW_H

#include <array>
#include <cstdint>
#include <vector>

namespace xemba_sim {

class FlatTopWindow {
public:
    // The window is a sum of seven cosines: its spectrum spans this many bins either side.
    static constexpr int32_t kBinKernelHalfWidth = 6;
    using BinKernelTaps = std::array<double, 2 * kBinKernelHalfWidth + 1>;

    explicit FlatTopWindow(int32_t size);

    // The window's spectrum on the bin grid, bins -6 to 6: a sum of cosines transforms into
    // these 13 taps, so the windowed spectrum of a frame is its plain spectrum convolved with them.
    static BinKernelTaps BinKernel();

    const std::vector<double>& Coefficients() const { return coefficients_; }
    // The sum of the coefficients: a tone's amplitude gain at its bin.
    double CoherentGain() const { return coherentGain_; }

private:
    std::vector<double> coefficients_;
    double coherentGain_ = 0.0;
};

}  // namespace xemba_sim

#endif
