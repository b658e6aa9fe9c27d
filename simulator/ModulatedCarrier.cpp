#include "ModulatedCarrier.h"

#include <cmath>
#include <numbers>

namespace xemba_sim {

double CyclesAt(double frequencyHz, double timeS) {
    const double cycles = frequencyHz * timeS;
    return cycles - std::floor(cycles);
}

ModulatedCarrier::ModulatedCarrier(const Scenario& scenario)
    : frequencyHz_(scenario.carrierFrequencyHz),
      amplitude_(std::pow(10.0, scenario.carrierLevelDbm / 20.0)),
      fmToneHz_(scenario.fmToneHz),
      fmIndex_(scenario.fmDeviationHz / scenario.fmToneHz),
      amToneHz_(scenario.amToneHz),
      amDepth_(scenario.amDepthPercent / 100.0) {}

void ModulatedCarrier::AddTo(std::complex<double>* samples, int32_t count, double loHz,
                             double sampleRateHz, double startS, double amplitude,
                             int32_t harmonic) const {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    const double k = harmonic;
    const double offsetHz = k * frequencyHz_ - loHz;
    const double carrierStart = CyclesAt(offsetHz, startS);
    const double fmStart = CyclesAt(fmToneHz_, startS);
    const double amStart = CyclesAt(amToneHz_, startS);
    for (int32_t n = 0; n < count; ++n) {
        const double elapsedS = n / sampleRateHz;
        const double fm = fmIndex_ * std::sin(kTwoPi * (fmStart + fmToneHz_ * elapsedS));
        const double am = 1.0 + amDepth_ * std::cos(kTwoPi * (amStart + amToneHz_ * elapsedS));
        const double phase = kTwoPi * (carrierStart + offsetHz * elapsedS) + k * fm;
        samples[n] += std::polar(amplitude * (harmonic == 1 ? am : std::pow(am, k)), phase);
    }
}

}  // namespace xemba_sim
