#include "ModulatedCarrier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Phasors.h"

namespace xemba_sim {

double CyclesAt(double frequencyHz, double timeS) {
    const double cycles = frequencyHz * timeS;
    return cycles - std::floor(cycles);
}

ModulatedCarrier::ModulatedCarrier(const Scenario& scenario)
    : m_frequencyHz(scenario.carrierFrequencyHz),
      m_amplitude(std::pow(10.0, scenario.carrierLevelDbm / 20.0)),
      m_fmToneHz(scenario.fmToneHz),
      m_fmIndex(scenario.fmDeviationHz / scenario.fmToneHz),
      m_amToneHz(scenario.amToneHz),
      m_amDepth(scenario.amDepthPercent / 100.0) {}

void ModulatedCarrier::AddTo(std::complex<double>* samples, int32_t count, double loHz,
                             double sampleRateHz, double startS, double amplitude, int32_t harmonic,
                             const double* jitterRad) const {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    // The modulating tones turn as phasors, each set afresh at the start of a block so that
    // rounding cannot build up.
    constexpr int32_t kBlock = 64;
    const double k = harmonic;
    const double offsetHz = k * m_frequencyHz - loHz;
    const double carrierStart = CyclesAt(offsetHz, startS);
    const double fmStart = CyclesAt(m_fmToneHz, startS);
    const double amStart = CyclesAt(m_amToneHz, startS);
    const std::complex<double> fmTurn = std::polar(1.0, kTwoPi * m_fmToneHz / sampleRateHz);
    const std::complex<double> amTurn = std::polar(1.0, kTwoPi * m_amToneHz / sampleRateHz);
    std::array<double, kBlock> magnitude;
    std::array<double, kBlock> phase;
    for (int32_t first = 0; first < count; first += kBlock) {
        const int32_t length = std::min(kBlock, count - first);
        const double firstS = first / sampleRateHz;
        std::complex<double> fmPhasor = std::polar(1.0, kTwoPi * (fmStart + m_fmToneHz * firstS));
        std::complex<double> amPhasor = std::polar(1.0, kTwoPi * (amStart + m_amToneHz * firstS));
        for (int32_t j = 0; j < length; ++j) {
            const int32_t n = first + j;
            const double elapsedS = n / sampleRateHz;
            const double am = 1.0 + m_amDepth * amPhasor.real();
            double envelope = am;
            for (int32_t power = 1; power < harmonic; ++power) {
                envelope *= am;
            }
            magnitude[static_cast<size_t>(j)] = amplitude * envelope;
            phase[static_cast<size_t>(j)] = kTwoPi * (carrierStart + offsetHz * elapsedS) +
                                            k * m_fmIndex * fmPhasor.imag() +
                                            (jitterRad ? jitterRad[n] : 0.0);
            fmPhasor *= fmTurn;
            amPhasor *= amTurn;
        }
        AddPhasors(magnitude.data(), phase.data(), static_cast<size_t>(length), samples + first);
    }
}

}  // namespace xemba_sim
