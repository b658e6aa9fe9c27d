#include "ModulatedCarrier.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "Phasors.h"

namespace xemba_sim {

namespace {

// phasor times turn, written out: the same bits for finite values, without the library's checks
// for infinities, which would hold up every sample's turn.
std::complex<double> Turned(std::complex<double> phasor, std::complex<double> turn) {
    return {phasor.real() * turn.real() - phasor.imag() * turn.imag(),
            phasor.real() * turn.imag() + phasor.imag() * turn.real()};
}

}  // namespace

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
    // rounding cannot build up: two of each, for the even and the odd samples, each turning two
    // samples at a time, so that a sample's turn does not wait on the one before.
    constexpr int32_t kBlock = 64;
    const double k = harmonic;
    const double offsetHz = k * m_frequencyHz - loHz;
    const double carrierStart = CyclesAt(offsetHz, startS);
    const double carrierCyclesPerSample = offsetHz / sampleRateHz;
    const double fmStart = CyclesAt(m_fmToneHz, startS);
    const double amStart = CyclesAt(m_amToneHz, startS);
    const std::complex<double> fmTurn = std::polar(1.0, kTwoPi * m_fmToneHz / sampleRateHz);
    const std::complex<double> amTurn = std::polar(1.0, kTwoPi * m_amToneHz / sampleRateHz);
    const std::complex<double> fmTwoTurns = Turned(fmTurn, fmTurn);
    const std::complex<double> amTwoTurns = Turned(amTurn, amTurn);
    std::array<double, kBlock> magnitude;
    std::array<double, kBlock> phase;
    const auto sample = [&](int32_t n, int32_t j, std::complex<double> fm,
                            std::complex<double> am) {
        const double level = 1.0 + m_amDepth * am.real();
        double envelope = level;
        for (int32_t power = 1; power < harmonic; ++power) {
            envelope *= level;
        }
        magnitude[static_cast<size_t>(j)] = amplitude * envelope;
        phase[static_cast<size_t>(j)] = kTwoPi * (carrierStart + carrierCyclesPerSample * n) +
                                        k * m_fmIndex * fm.imag() +
                                        (jitterRad ? jitterRad[n] : 0.0);
    };
    for (int32_t first = 0; first < count; first += kBlock) {
        const int32_t length = std::min(kBlock, count - first);
        const double firstS = first / sampleRateHz;
        std::complex<double> fmEven = std::polar(1.0, kTwoPi * (fmStart + m_fmToneHz * firstS));
        std::complex<double> amEven = std::polar(1.0, kTwoPi * (amStart + m_amToneHz * firstS));
        std::complex<double> fmOdd = Turned(fmEven, fmTurn);
        std::complex<double> amOdd = Turned(amEven, amTurn);
        int32_t j = 0;
        for (; j + 1 < length; j += 2) {
            sample(first + j, j, fmEven, amEven);
            sample(first + j + 1, j + 1, fmOdd, amOdd);
            fmEven = Turned(fmEven, fmTwoTurns);
            amEven = Turned(amEven, amTwoTurns);
            fmOdd = Turned(fmOdd, fmTwoTurns);
            amOdd = Turned(amOdd, amTwoTurns);
        }
        if (j < length) {
            sample(first + j, j, fmEven, amEven);
        }
        AddPhasors(magnitude.data(), phase.data(), static_cast<size_t>(length), samples + first);
    }
}

}  // namespace xemba_sim
