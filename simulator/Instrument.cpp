#include "Instrument.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "InstrumentLimits.h"
#include "ResultCode.h"
#include "SettingsReader.h"
#include "SweptAnalyzer.h"

namespace xemba_sim {

Instrument::Instrument()
    : carrier_(scenario_), phaseNoise_(scenario_.phaseNoiseDbcHz), trackingGenerator_(scenario_) {
    log_.Open(SettingsReader::Read().scenario.logPath);
}

MeasurementContext Instrument::Context() {
    return {scenario_, carrier_, frontEnd_, phaseNoise_, random_, clockS_};
}

void Instrument::TakeModelledTime(std::chrono::steady_clock::time_point started,
                                  double modelledS) const {
    std::this_thread::sleep_until(
        started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(scenario_.sweepTimeScale * modelledS)));
}

int32_t Instrument::Initialize() {
    Settings settings = SettingsReader::Read();
    if (const std::string refusal = log_.Open(settings.scenario.logPath); !refusal.empty()) {
        settings.notes.push_back("ignored log: cannot open \"" + settings.scenario.logPath +
                                 "\": " + refusal);
    }
    for (const std::string& note : settings.notes) {
        log_.Write("# " + note);
    }
    scenario_ = settings.scenario;
    std::this_thread::sleep_for(std::chrono::duration<double>(scenario_.initTimeSeconds));
    frontEnd_ = FrontEnd();
    random_.Reseed(scenario_.seed);
    clockS_ = 0.0;
    carrier_ = ModulatedCarrier(scenario_);
    phaseNoise_ = PhaseNoise(scenario_.phaseNoiseDbcHz);
    trackingGenerator_ = TrackingGenerator(scenario_);
    initialized_ = true;
    return settings.notes.empty() ? kOk : kSettingsIgnored;
}

int32_t Instrument::Reset() {
    if (!initialized_) {
        return kNotInitialized;
    }
    initialized_ = false;
    return kOk;
}

int32_t Instrument::SetTrackingGenerator(double frequencyHz, int32_t attenuationDb) {
    if (!initialized_) {
        return kNotInitialized;
    }
    if (!trackingGenerator_.Present()) {
        return kNoTrackingGenerator;
    }
    return trackingGenerator_.Tune(frequencyHz, attenuationDb);
}

int32_t Instrument::Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                              int32_t decimation) {
    if (!initialized_) {
        return kNotInitialized;
    }
    return frontEnd_.Configure(attenuationDb, mixer, sensitivity, decimation);
}

int32_t Instrument::SweepCount(const SweepMode& mode, double startHz, double stopHz,
                               int32_t fftSize, int32_t& refusal) const {
    SweepGeometry geometry;
    refusal = initialized_ ? SweepGeometry::Plan(mode, startHz, stopHz, fftSize, geometry)
                           : kNotInitialized;
    return refusal == kOk ? geometry.Points() : 0;
}

int32_t Instrument::Sweep(const SweepMode& mode, double* trace, double startHz, double stopHz,
                          int32_t* pointCount, int32_t fftSize, int32_t frames, CallNotes& notes) {
    const auto started = std::chrono::steady_clock::now();
    if (!pointCount) {
        return kNullPointer;
    }
    const int32_t capacity = *pointCount;
    *pointCount = 0;
    if (!initialized_) {
        return kNotInitialized;
    }
    if (capacity < 0 || frames < 1 || frames > kMaxAverages) {
        return kBadCount;
    }
    if (!trace && capacity > 0) {
        return kNullPointer;
    }
    SweepGeometry geometry;
    if (const int32_t code = SweepGeometry::Plan(mode, startHz, stopHz, fftSize, geometry);
        code != kOk) {
        return code;
    }
    const int32_t written = std::min(capacity, geometry.Points());
    notes.overload =
        SweptAnalyzer(Context(), spectrum_, sweepPlan_).Measure(geometry, frames, written, trace);
    notes.modelledTimeS = geometry.ModelledTimeS(frames);
    TakeModelledTime(started, notes.modelledTimeS);
    *pointCount = written;
    return written < geometry.Points() ? kTruncated : kOk;
}

int32_t Instrument::IQPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                             int32_t sampleCount, CallNotes& notes) {
    if (!initialized_) {
        return kNotInitialized;
    }
    if (!iSamples || !qSamples || !centerHz) {
        return kNullPointer;
    }
    if (sampleCount < 1 || sampleCount > kMaxIQSamples) {
        return kBadCount;
    }
    if (!IsTunable(*centerHz)) {
        return kBadFrequency;
    }
    *centerHz = IQCapture::TunedCenterHz(*centerHz, scenario_.tuningStepHz);
    notes.overload = iqCapture_.Capture(Context(), *centerHz, sampleCount, iSamples, qSamples);
    return kOk;
}

int32_t Instrument::TgSweep(double* levels, double startHz, double stepHz, int32_t points,
                            CallNotes& notes) {
    const auto started = std::chrono::steady_clock::now();
    if (!initialized_) {
        return kNotInitialized;
    }
    if (!trackingGenerator_.Present()) {
        return kNoTrackingGenerator;
    }
    if (!levels) {
        return kNullPointer;
    }
    const int32_t code = trackingGenerator_.Sweep(Context(), levels, startHz, stepHz, points);
    if (code == kOk) {
        notes.modelledTimeS = TrackingGenerator::ModelledTimeS(points);
        TakeModelledTime(started, notes.modelledTimeS);
    }
    return code;
}

}  // namespace xemba_sim
