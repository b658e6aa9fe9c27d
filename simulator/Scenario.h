// What is connected to the simulated analyzer: the signal at its input, its noise, the tracking
// generator and the device under test. The defaults are the scenario the program's directions
// describe: a 315 MHz carrier at 0 dBm with a gentle FM and AM.
#ifndef SWEEPDEMO_SIMULATOR_SCENARIO_H
#define SWEEPDEMO_SIMULATOR_SCENARIO_H

#include <cstdint>
#include <limits>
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
    // Noise figure of the 8 dB preamplifier that high sensitivity puts before the mixer.
    double preampNoiseFigureDb = 5.0;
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
    // The front end's imperfections; each can be switched off (see the settings table). Levels at
    // the mixer are the input level less the attenuation plus the sensitivity's gain.
    // LO phase noise at 10 kHz from the carrier, dBc/Hz; minus infinity for none.
    double phaseNoiseDbcHz = -95.0;
    // Input intercepts at the mixer, dBm; plus infinity for a linear mixer.
    double mixerIp3Dbm = 20.0;
    double mixerIp2Dbm = 50.0;
    // The mixer level at which a CW tone just reaches the ADC's full scale; plus infinity for none.
    double adcFullScaleDbm = 5.0;
    // Butterworth order of the mixer band filters (the preselector); 0 for none.
    int32_t bandFilterOrder = 10;
    // I/Q capture: DC offset relative to full scale (minus infinity for none), gain and phase
    // imbalance, and the decimation filter (order 0: an ideal filter cut off at the edge).
    double iqDcOffsetDbfs = -50.0;
    double iqGainImbalanceDb = 0.1;
    double iqPhaseImbalanceDeg = 0.5;
    int32_t iqFilterOrder = 16;
    double iqFilterEdge = 0.4;
    // Residual responses at 0 dB attenuation and mid sensitivity, and the LO's own leak at 0 Hz
    // (a mixer level); minus infinity for none.
    double residualSpurDbm = -100.0;
    double loFeedthroughDbm = -40.0;
    // How much of the modelled sweep time a sweep really takes: 0 returns at once.
    double sweepTimeScale = 0.0;
    double initTimeSeconds = 2.0;
    uint64_t seed = 1;
    // Synthesiser grid of the I/Q capture: a 40 MHz reference with a 15-bit fractional divider.
    double tuningStepHz = 40e6 / 32768.0;
    // The call log; empty for none.
    std::string logPath;
};

}  // namespace xemba_sim

#endif
