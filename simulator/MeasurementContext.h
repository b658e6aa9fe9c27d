// What every measurement draws on: the scenario, the signal at the input, the front end and its
// noise, the LO's phase noise, the random source and the instrument's clock, which each capture
// moves on by the time it took.
#ifndef SWEEPDEMO_SIMULATOR_MEASUREMENTCONTEXT_H
#define SWEEPDEMO_SIMULATOR_MEASUREMENTCONTEXT_H

#include "FrontEnd.h"
#include "ModulatedCarrier.h"
#include "PhaseNoise.h"
#include "Random.h"
#include "Scenario.h"

namespace xemba_sim {

struct MeasurementContext {
    const Scenario& scenario;
    const ModulatedCarrier& carrier;
    const FrontEnd& frontEnd;
    PhaseNoise& phaseNoise;
    Random& random;
    double& clockS;

    // The chosen mixer path's preselector at this frequency, in dB; every input passes it.
    double BandFilterDb(double frequencyHz) const {
        return frontEnd.BandFilterDb(scenario.bandFilterOrder, frequencyHz);
    }
    double NoiseDensityMwPerHz(double frequencyHz) const {
        return frontEnd.NoiseDensityMwPerHz(scenario.noiseFigureDb, scenario.preampNoiseFigureDb,
                                            frequencyHz);
    }
};

}  // namespace xemba_sim

#endif
