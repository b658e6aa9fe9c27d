// What is connected to the simulated analyzer: the signal at its input, its noise, the tracking
// generator and the device under test. The defaults are the scenario the program's directions
// describe: a 315 MHz carrier at 0 dBm with a gentle FM and AM.
#ifndef SWEEPDEMO_SIMULATOR_SCENARIO_H
#define SWEEPDEMO_SIMULATOR_SCENARIO_H

#include <cstdint>
#include <string>

namespace xemba_sim {

struct Scenario {
    double carrierFrequencyHz = 315e6;
    double carrierLevelDbm = 0.0;
    double fmToneHz = 2000.0;
    double fmDeviationHz = 500.0;
    double amToneHz = 3000.0;
    double amDepthPercent = 30.0;
    // Noise figure at mid sensitivity with the attenuator at 0 dB.
    double noiseFigureDb = 18.0;
    bool trackingGeneratorPresent = true;
    // Tracking generator output at attenuation 0.
    double tgMaxLevelDbm = 0.0;
    // Loss of the thru cables at 1 GHz; it grows with the square root of frequency.
    double cableLossDbAt1GHz = 0.5;
    // The device under test: a Butterworth band-pass (a low-pass when the low edge is 0).
    double dutLowEdgeHz = 200e6;
    double dutHighEdgeHz = 400e6;
    int32_t dutOrder = 4;
    double dutInsertionLossDb = 1.0;
    double initTimeSeconds = 2.0;
    uint64_t seed = 1;
    // Synthesiser grid of the I/Q capture: a 40 MHz reference with a 15-bit fractional divider.
    double tuningStepHz = 40e6 / 32768.0;
    // The call log; empty for none.
    std::string logPath;
};

}  // namespace xemba_sim

#endif
