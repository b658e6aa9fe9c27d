// The simulated RV80 analyzer with its NQ80 tracking generator: the state behind the ten library
// operations, each checked here before anything is measured or written.
#ifndef SWEEPDEMO_SIMULATOR_INSTRUMENT_H
#define SWEEPDEMO_SIMULATOR_INSTRUMENT_H

#include <chrono>
#include <cstdint>
#include <string_view>

#include "CallLog.h"
#include "FrontEnd.h"
#include "IQCapture.h"
#include "ModulatedCarrier.h"
#include "PhaseNoise.h"
#include "PowerSpectrumEstimator.h"
#include "Random.h"
#include "Scenario.h"
#include "SweepGeometry.h"
#include "SweepPlan.h"
#include "TrackingGenerator.h"

namespace xemba_sim {

// What a measurement adds to its line in the call log.
struct CallNotes {
    bool overload = false;
    double modelledTimeS = -1.0;  // negative: the call is no sweep
};

class Instrument {
public:
    // Reads the settings once to find the call log, so calls before Initialize are logged too.
    Instrument();

    void Log(std::string_view line) { m_log.Write(line); }

    // Reads the settings afresh, waits the initialisation time and starts a new session: front end
    // at its defaults, clock at zero, random source seeded. kSettingsIgnored when some setting
    // was ignored.
    int32_t Initialize();
    int32_t Reset();
    int32_t SetTrackingGenerator(double frequencyHz, int32_t attenuationDb);
    int32_t Configure(double attenuationDb, int32_t mixer, int32_t sensitivity, int32_t decimation);
    // The points that sweep would deliver now, or 0 when it would be refused; `refusal` then
    // holds the code the sweep would answer.
    int32_t SweepCount(const SweepMode& mode, double startHz, double stopHz, int32_t fftSize,
                       int32_t& refusal) const;
    // Writes at most *pointCount levels and leaves there how many it wrote (0 when refused).
    // Takes sweep_time_scale times the modelled sweep time.
    int32_t Sweep(const SweepMode& mode, double* trace, double startHz, double stopHz,
                  int32_t* pointCount, int32_t fftSize, int32_t frames, CallNotes& notes);
    int32_t IQPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz, int32_t sampleCount,
                     CallNotes& notes);
    int32_t TgSweep(double* levels, double startHz, double stepHz, int32_t points,
                    CallNotes& notes);

private:
    MeasurementContext Context();
    // Waits for the part of the modelled time the settings ask for, counted from `started`.
    void TakeModelledTime(std::chrono::steady_clock::time_point started, double modelledS) const;

    CallLog m_log;
    Scenario m_scenario;
    bool m_initialized = false;
    FrontEnd m_frontEnd;
    Random m_random;
    double m_clockS = 0.0;
    ModulatedCarrier m_carrier;
    PhaseNoise m_phaseNoise;
    TrackingGenerator m_trackingGenerator;
    PowerSpectrumEstimator m_spectrum;
    SweepPlan m_sweepPlan;
    IQCapture m_iqCapture;
};

}  // namespace xemba_sim

#endif
