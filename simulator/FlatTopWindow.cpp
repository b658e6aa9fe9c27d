#include "FlatTopWindow.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace xemba_sim {
namespace {

// Heinzel, Ruediger and Schilling, "Spectrum and spectral density estimation by the DFT" (2002):
// w(n) = sum of a_k cos(2 pi k n / size), peak at n = size / 2. Magnitudes, as the centred
// window has them.
constexpr std::array<double, 7> kHft144d = {1.0,        1.96760033, 1.57983607, 0.81123644,
                                            0.22583558, 0.02773848, 0.00090360};

// The response of the centred rectangle of size - 1 samples, over the size: a cosine term k of
// the window shifts it by k bins.
double Rectangle(int32_t size, double offsetBins) {
    const double m = size;
    const double angle = std::numbers::pi * offsetBins / m;
    if (std::abs(angle) < 1e-12) {
        return (m - 1.0) / m;
    }
    return std::sin(angle * (m - 1.0)) / (m * std::sin(angle));
}

}  // namespace

FlatTopWindow::FlatTopWindow(int32_t size)
    : m_rows(kRowsPerBin + 1), m_singleRows(kRowsPerBin + 1) {
    // Tap i reads bin b - 7 + i, which lies fraction + 7 - i bins below the frequency; its cosine
    // terms need the rectangle at fraction + j for j from -14 to 13.
    constexpr int32_t kShifts = static_cast<int32_t>(kHft144d.size()) - 1;
    constexpr int32_t kLowestShift = kTapsBelow - (kTaps - 1) - kShifts;
    constexpr int32_t kHighestShift = kTapsBelow + kShifts;
    std::array<double, kHighestShift - kLowestShift + 1> rectangle{};
    for (int32_t row = 0; row <= kRowsPerBin; ++row) {
        const double fraction = static_cast<double>(row) / kRowsPerBin;
        for (size_t j = 0; j < rectangle.size(); ++j) {
            rectangle[j] = Rectangle(size, fraction + kLowestShift + static_cast<double>(j));
        }
        Taps& taps = m_rows[static_cast<size_t>(row)];
        for (int32_t i = 0; i < kTaps; ++i) {
            const auto at = static_cast<size_t>(kTapsBelow - i - kLowestShift);
            double response = kHft144d[0] * rectangle[at];
            for (size_t k = 1; k < kHft144d.size(); ++k) {
                response += 0.5 * kHft144d[k] * (rectangle[at - k] + rectangle[at + k]);
            }
            taps[static_cast<size_t>(i)] = response;
            m_singleRows[static_cast<size_t>(row)][static_cast<size_t>(i)] =
                static_cast<float>(response);
        }
    }
}

int32_t FlatTopWindow::RowAt(double fraction) {
    return static_cast<int32_t>(
        std::clamp(std::nearbyint(fraction * kRowsPerBin), 0.0, static_cast<double>(kRowsPerBin)));
}

}  // namespace xemba_sim
