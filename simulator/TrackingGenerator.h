// The NQ80 tracking generator driving the analyzer, which measures its tone in a narrow
// resolution bandwidth. The first sweep after Initialize goes through the thru cables, the next
// through the device under test inserted between them, and so on alternately, so a thru sweep
// followed by a device sweep gives the device's response as their difference.
#ifndef SWEEPDEMO_SIMULATOR_TRACKINGGENERATOR_H
#define SWEEPDEMO_SIMULATOR_TRACKINGGENERATOR_H

#include <cstdint>

#include "BandPassDevice.h"
#include "MeasurementContext.h"
#include "Scenario.h"

namespace xemba_sim {

class TrackingGenerator {
public:
    explicit TrackingGenerator(const Scenario& scenario);

    bool Present() const { return m_present; }
    // Checks the CW frequency (finite, tunable) and sets the output attenuation (0 to 70 dB).
    int32_t Tune(double frequencyHz, int32_t attenuationDb);
    // Fills `points` levels in dBm, stepHz apart from startHz.
    int32_t Sweep(const MeasurementContext& context, double* levelsDbm, double startHz,
                  double stepHz, int32_t points);

    // A real analyzer's time for this many points: each settles, then dwells for its 1 kHz RBW.
    static double ModelledTimeS(int32_t points);

private:
    double OutputDbm(double frequencyHz) const;
    double CableLossDb(double frequencyHz) const;

    bool m_present;
    double m_maxLevelDbm;
    double m_cableLossDbAt1GHz;
    BandPassDevice m_device;
    int32_t m_attenuationDb = 30;
    bool m_nextIsDevice = false;
};

}  // namespace xemba_sim

#endif
