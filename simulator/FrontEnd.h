// The analyzer's front end as Configure leaves it: input attenuator, mixer band, sensitivity and
// the decimation of the I/Q capture, and the noise those settings add.
#ifndef SWEEPDEMO_SIMULATOR_FRONTEND_H
#define SWEEPDEMO_SIMULATOR_FRONTEND_H

#include <cstdint>

namespace xemba_sim {

class FrontEnd {
public:
    // Takes attenuation 0, 5, 10 or 15 dB, mixer 0 or 1, sensitivity 0 to 2 and decimation 1, 2,
    // 4, 8 or 16; refuses anything else with kBadSetting and keeps the previous settings.
    int32_t Configure(double attenuationDb, int32_t mixer, int32_t sensitivity, int32_t decimation);

    // The noise figure of the chain at this frequency, from the scenario's noise figure of the
    // mixer and IF (mid sensitivity, no attenuation): a mixer used outside its band (0 below
    // 150 MHz, 1 from there up) adds 10 dB to it; before it, low sensitivity's pad adds its 10 dB
    // and high sensitivity's preamplifier enters by Friis' formula,
    //   F = F_preamp + (F_mixer - 1) / G_preamp;
    // the attenuator in front adds its loss.
    double NoiseFigureDb(double mixerNoiseFigureDb, double preampNoiseFigureDb,
                         double frequencyHz) const;
    // kTF at 290 K, referred to the input, in mW per Hz.
    double NoiseDensityMwPerHz(double mixerNoiseFigureDb, double preampNoiseFigureDb,
                               double frequencyHz) const;
    int32_t Decimation() const { return m_decimation; }
    // From the input to the mixer: the sensitivity's pad or preamplifier less the attenuation.
    double GainToMixerDb() const;
    // The selected mixer path's preselector at this frequency, in dB: a Butterworth low-pass cut
    // off (3 dB) at 185 MHz for mixer 0, a high-pass cut off at 122 MHz for mixer 1; 0 dB for
    // order 0. At the default order 10 each is within 0.07 dB of flat in its own band and more
    // than 40 dB down an octave past it (300 and 75 MHz).
    double BandFilterDb(int32_t order, double frequencyHz) const;

private:
    double m_attenuationDb = 10.0;
    int32_t m_mixer = 1;
    int32_t m_sensitivity = 1;
    int32_t m_decimation = 1;
};

}  // namespace xemba_sim

#endif
