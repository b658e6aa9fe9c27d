#include "FlatTopWindow.h"

#include <array>
#include <cmath>
#include <numbers>

namespace xemba_sim {
namespace {

// Heinzel, Ruediger and Schilling, "Spectrum and spectral density estimation by the DFT" (2002).
constexpr std::array<double, 7> kHft144d = {1.0,        -1.96760033, 1.57983607, -0.81123644,
                                            0.22583558, -0.02773848, 0.00090360};
static_assert(kHft144d.size() == FlatTopWindow::kBinKernelHalfWidth + 1);

}  // namespace

FlatTopWindow::BinKernelTaps FlatTopWindow::BinKernel() {
    constexpr size_t kCenter = kBinKernelHalfWidth;
    BinKernelTaps kernel{};
    kernel[kCenter] = kHft144d[0];
    for (size_t k = 1; k < kHft144d.size(); ++k) {
        kernel[kCenter - k] = 0.5 * kHft144d[k];
        kernel[kCenter + k] = 0.5 * kHft144d[k];
    }
    return kernel;
}

FlatTopWindow::FlatTopWindow(int32_t size) : coefficients_(static_cast<size_t>(size)) {
    double sum = 0.0;
    for (int32_t j = 0; j < size; ++j) {
        // Periodic form: the window repeats with the FFT size, so bins fall on its zeros.
        const double z = 2.0 * std::numbers::pi * j / size;
        double w = 0.0;
        for (size_t k = 0; k < kHft144d.size(); ++k) {
            w += kHft144d[k] * std::cos(static_cast<double>(k) * z);
        }
        coefficients_[static_cast<size_t>(j)] = w;
        sum += w;
    }
    coherentGain_ = sum;
}

}  // namespace xemba_sim
