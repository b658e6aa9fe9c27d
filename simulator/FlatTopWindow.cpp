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

double FlatTopWindow::Response(int32_t size, double offsetBins) {
    double response = kHft144d[0] * Rectangle(size, offsetBins);
    for (size_t k = 1; k < kHft144d.size(); ++k) {
        const double shift = static_cast<double>(k);
        response += 0.5 * kHft144d[k] *
                    (Rectangle(size, offsetBins - shift) + Rectangle(size, offsetBins + shift));
    }
    return response;
}

FlatTopWindow::FlatTopWindow(int32_t size) : rows_(kRowsPerBin + 1) {
    for (int32_t row = 0; row <= kRowsPerBin; ++row) {
        const double fraction = static_cast<double>(row) / kRowsPerBin;
        Taps& taps = rows_[static_cast<size_t>(row)];
        for (int32_t i = 0; i < kTaps; ++i) {
            // Tap i reads bin b - 7 + i, which lies fraction + 7 - i bins below the frequency.
            taps[static_cast<size_t>(i)] = Response(size, fraction + kTapsBelow - i);
        }
    }
}

FlatTopWindow::Taps FlatTopWindow::TapsAt(double fraction) const {
    const double position = fraction * kRowsPerBin;
    const auto row = std::min(static_cast<size_t>(position), static_cast<size_t>(kRowsPerBin - 1));
    const double weight = position - static_cast<double>(row);
    const Taps& below = rows_[row];
    const Taps& above = rows_[row + 1];
    Taps taps{};
    for (size_t i = 0; i < taps.size(); ++i) {
        taps[i] = below[i] + weight * (above[i] - below[i]);
    }
    return taps;
}

}  // namespace xemba_sim
