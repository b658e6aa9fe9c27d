/*
 * Guards each operation with checks of session and arguments, then hands the work to the measuring
 * objects it owns. Initialize opens a session and Reset closes it; outside one, the other
 * operations answer kNotInitialized. Measurements work through a context built from the current
 * scenario, front end, random source and clock, so what one capture adds to the clock carries over
 * to the next. Sweeps also wait out their modelled time before returning.
 */
#include "Instrument.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "InstrumentLimits.h"
#include "ResultCode.h"
#include "SettingsReader.h"
#include "SweptAnalyzer.h"

namespace xemba_sim {

// The carrier, phase noise and generator are built from m_scenario, so it must stay declared
// before them in the class. Only the log path is taken from the settings here; the scenario itself
// waits for Initialize.
Instrument::Instrument()
    : m_carrier(m_scenario),
      m_phaseNoise(m_scenario.phaseNoiseDbcHz),
      m_trackingGenerator(m_scenario) {
    m_log.Open(SettingsReader::Read().scenario.logPath);
}

MeasurementContext Instrument::Context() {
    return {m_scenario, m_carrier, m_frontEnd, m_phaseNoise, m_random, m_clockS};
}

// Counting from the start makes computing time part of the wait. At scale 0.5 a modelled 2 s sweep
// returns 1 s after it began, or at once if the computation took longer.
void Instrument::TakeModelledTime(std::chrono::steady_clock::time_point started,
                                  double modelledS) const {
    std::this_thread::sleep_until(
        started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                      std::chrono::duration<double>(m_scenario.sweepTimeScale * modelledS)));
}

int32_t Instrument::Initialize() {
    Settings settings = SettingsReader::Read();
    // A log that won't open is only a note: the session still starts, and the result becomes
    // kSettingsIgnored.
    if (const std::string refusal = m_log.Open(settings.scenario.logPath); !refusal.empty()) {
        settings.notes.push_back("ignored log: cannot open \"" + settings.scenario.logPath +
                                 "\": " + refusal);
    }
    for (const std::string& note : settings.notes) {
        m_log.Write("# " + note);
    }
    // The scenario must be stored before the steps below, which take the wait, the seed and the
    // rebuilt objects from it.
    m_scenario = settings.scenario;
    std::this_thread::sleep_for(std::chrono::duration<double>(m_scenario.initTimeSeconds));
    m_frontEnd = FrontEnd();
    m_random.Reseed(m_scenario.seed);
    m_clockS = 0.0;
    m_carrier = ModulatedCarrier(m_scenario);
    m_phaseNoise = PhaseNoise(m_scenario.phaseNoiseDbcHz);
    m_trackingGenerator = TrackingGenerator(m_scenario);
    // Set last, and also when settings were ignored, so kSettingsIgnored still leaves a usable
    // session. A repeated Initialize needs no Reset in between.
    m_initialized = true;
    return settings.notes.empty() ? kOk : kSettingsIgnored;
}

int32_t Instrument::Reset() {
    if (!m_initialized) {
        return kNotInitialized;
    }
    // Only the flag changes; the old settings stay in place until the next Initialize replaces
    // them.
    m_initialized = false;
    return kOk;
}

int32_t Instrument::SetTrackingGenerator(double frequencyHz, int32_t attenuationDb) {
    if (!m_initialized) {
        return kNotInitialized;
    }
    if (!m_trackingGenerator.Present()) {
        return kNoTrackingGenerator;
    }
    return m_trackingGenerator.Tune(frequencyHz, attenuationDb);
}

int32_t Instrument::Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                              int32_t decimation) {
    if (!m_initialized) {
        return kNotInitialized;
    }
    return m_frontEnd.Configure(attenuationDb, mixer, sensitivity, decimation);
}

int32_t Instrument::SweepCount(const SweepMode& mode, double startHz, double stopHz,
                               int32_t fftSize, int32_t& refusal) const {
    SweepGeometry geometry;
    // Planning goes through the same SweepGeometry::Plan as Sweep, so both get the same point
    // count and refusal code for these arguments.
    refusal = m_initialized ? SweepGeometry::Plan(mode, startHz, stopHz, fftSize, geometry)
                            : kNotInitialized;
    return refusal == kOk ? geometry.Points() : 0;
}

int32_t Instrument::Sweep(const SweepMode& mode, double* trace, double startHz, double stopHz,
                          int32_t* pointCount, int32_t fftSize, int32_t frames, CallNotes& notes) {
    const auto started = std::chrono::steady_clock::now();
    if (!pointCount) {
        return kNullPointer;
    }
    // The room offered is saved before the count is zeroed, so every refusal from here on reports
    // no points written.
    const int32_t capacity = *pointCount;
    *pointCount = 0;
    if (!m_initialized) {
        return kNotInitialized;
    }
    if (capacity < 0 || frames < 1 || frames > kMaxAverages) {
        return kBadCount;
    }
    // A null trace is accepted with a capacity of 0; the measurement then still runs but has no
    // levels to write.
    if (!trace && capacity > 0) {
        return kNullPointer;
    }
    SweepGeometry geometry;
    if (const int32_t code = SweepGeometry::Plan(mode, startHz, stopHz, fftSize, geometry);
        code != kOk) {
        return code;
    }
    // With room for 500 of 801 points, 500 are written and the call answers kTruncated.
    const int32_t written = std::min(capacity, geometry.Points());
    notes.overload =
        SweptAnalyzer(Context(), m_spectrum, m_sweepPlan).Measure(geometry, frames, written, trace);
    // The time depends on the geometry and frames, not on how many points fitted, so a truncated
    // sweep takes as long as a full one.
    notes.modelledTimeS = geometry.ModelledTimeS(frames);
    TakeModelledTime(started, notes.modelledTimeS);
    *pointCount = written;
    return written < geometry.Points() ? kTruncated : kOk;
}

int32_t Instrument::IQPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                             int32_t sampleCount, CallNotes& notes) {
    if (!m_initialized) {
        return kNotInitialized;
    }
    if (!iSamples || !qSamples || !centerHz) {
        return kNullPointer;
    }
    if (sampleCount < 1 || sampleCount > kMaxIQSamples) {
        return kBadCount;
    }
    // The request is checked before rounding to the tuning grid; the caller then gets back the
    // frequency really used.
    if (!IsTunable(*centerHz)) {
        return kBadFrequency;
    }
    *centerHz = IQCapture::TunedCenterHz(*centerHz, m_scenario.tuningStepHz);
    // No modelled time is noted, so it keeps its negative default, and the call doesn't wait.
    notes.overload = m_iqCapture.Capture(Context(), *centerHz, sampleCount, iSamples, qSamples);
    return kOk;
}

int32_t Instrument::TgSweep(double* levels, double startHz, double stepHz, int32_t points,
                            CallNotes& notes) {
    const auto started = std::chrono::steady_clock::now();
    if (!m_initialized) {
        return kNotInitialized;
    }
    if (!m_trackingGenerator.Present()) {
        return kNoTrackingGenerator;
    }
    if (!levels) {
        return kNullPointer;
    }
    const int32_t code = m_trackingGenerator.Sweep(Context(), levels, startHz, stepHz, points);
    // A sweep the generator refuses returns without waiting and leaves the modelled time unset.
    if (code == kOk) {
        notes.modelledTimeS = TrackingGenerator::ModelledTimeS(points);
        TakeModelledTime(started, notes.modelledTimeS);
    }
    return code;
}

}  // namespace xemba_sim
