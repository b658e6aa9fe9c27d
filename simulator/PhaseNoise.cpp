#include "PhaseNoise.h"

#include <cmath>

namespace xemba_sim {
namespace {

constexpr double kLoopCornerHz = 10e3;

}  // namespace

PhaseNoise::PhaseNoise(double dbcPerHzAt10kHz)
    : plateauPerHz_(4.0 * std::pow(10.0, dbcPerHzAt10kHz / 10.0)) {}

double PhaseNoise::DensityPerHz(double offsetHz) const {
    const double x = offsetHz / kLoopCornerHz;
    const double rolloff = 1.0 + x * x;
    return plateauPerHz_ / (rolloff * rolloff);
}

void PhaseNoise::PlanBinSigmas(int32_t count, double sampleRateHz) {
    // For small angles the two-sided phase spectrum is L(f) rad^2/Hz: each bin's white noise is
    // shaped to it.
    binSigmas_.resize(static_cast<size_t>(count));
    const double binHz = sampleRateHz / count;
    for (int32_t m = 0; m < count; ++m) {
        const double offsetHz = (m <= count / 2 ? m : m - count) * binHz;
        const double power = 2.0 * DensityPerHz(offsetHz) * binHz;
        binSigmas_[static_cast<size_t>(m)] = std::sqrt(0.5 * power);
    }
    binSigmasRateHz_ = sampleRateHz;
}

void PhaseNoise::Fill(double* phaseRad, int32_t count, double sampleRateHz, Random& random) {
    if (planSize_ != count) {
        plan_ = std::make_unique<FftPlan>(count);
        planSize_ = count;
        binSigmas_.clear();
    }
    if (binSigmas_.empty() || binSigmasRateHz_ != sampleRateHz) {
        PlanBinSigmas(count, sampleRateHz);
    }
    // The shaped white noise is transformed once; its real part is a real process with that
    // spectrum.
    std::complex<double>* data = plan_->Data();
    for (int32_t m = 0; m < count; ++m) {
        data[m] = random.ScaledComplexNormal(binSigmas_[static_cast<size_t>(m)]);
    }
    plan_->Execute();
    for (int32_t n = 0; n < count; ++n) {
        phaseRad[n] = data[n].real();
    }
}

}  // namespace xemba_sim
