// The HFT144D flat-top window, applied on the spectrum: a windowed FFT frame, evaluated at any
// frequency, is its plain spectrum convolved with the window's response. A carrier anywhere
// within half a bin of that frequency reads within 0.003 dB of its level, the response is 3 dB
// down 2.237 bins either side (a -3 dB RBW of 4.474 bins), its noise bandwidth is 4.5386 bins,
// and it lies 144 dB down beyond 7 bins, so even a strong carrier leaves the noise floor clean.
#ifndef SWEEPDEMO_SIMULATOR_FLATTOPWINDOW_H
#define SWEEPDEMO_SIMULATOR_FLATTOPWINDOW_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xemba_sim {

class FlatTopWindow {
public:
    // The main lobe reaches this many bins either side of a tone.
    static constexpr int32_t kMainLobeBins = 7;
    // A frequency's value takes the plain spectrum's bins from 7 below its own bin to 8 above:
    // the whole main lobe.
    static constexpr int32_t kTaps = 16;
    static constexpr int32_t kTapsBelow = kMainLobeBins;
    using Taps = std::array<double, kTaps>;

    // The response of the periodic window of this FFT size, tabulated to a 4096th of a bin: a
    // point read at the nearest row is at most an 8192nd of a bin off, which moves a tone's
    // reading by less than 0.001 dB within 2 bins of it and 0.01 dB anywhere on the main lobe.
    explicit FlatTopWindow(int32_t size);

    static constexpr int32_t kRowsPerBin = 4096;
    // The row nearest to `fraction` (0 to 1) of a bin.
    static int32_t RowAt(double fraction);
    // The taps of row r that give the windowed spectrum at r / kRowsPerBin of a bin above bin b
    // from the plain spectrum's bins b - 7 to b + 8, each (-1)^bin times the FFT's value over its
    // size.
    const Taps& Row(int32_t row) const { return m_rows[static_cast<size_t>(row)]; }
    // The same taps in single precision, for bins that hold white noise alone.
    using SingleTaps = std::array<float, kTaps>;
    const SingleTaps& SingleRow(int32_t row) const {
        return m_singleRows[static_cast<size_t>(row)];
    }

private:
    std::vector<Taps> m_rows;
    std::vector<SingleTaps> m_singleRows;
};

}  // namespace xemba_sim

#endif
