// What every measurement draws on: the signal at the input, the front end's noise, the random
// source and the instrument's clock, which each capture moves on by the time it took.
#ifndef SWEEPDEMO_SIMULATOR_MEASUREMENTCONTEXT_H
#define SWEEPDEMO_SIMULATOR_MEASUREMENTCONTEXT_H

#include "FrontEnd.h"
#include "ModulatedCarrier.h"
#include "Random.h"

namespace xemba_sim {

struct MeasurementContext {
    const ModulatedCarrier& carrier;
    const FrontEnd& frontEnd;
    double baseNoiseFigureDb;
    Random& random;
    double& clockS;

    double NoiseDensityMwPerHz(double frequencyHz) const {
        return frontEnd.NoiseDensityMwPerHz(baseNoiseFigureDb, frequencyHz);
    }
};

}  // namespace xemba_sim

#endif
