// What the program knows of the RV80 and the NQ80 beyond the calls' argument lists: the band the
// analyzer tunes, the FFT sizes each sweep takes, the rates of its samples and the range of the
// generator's attenuator. The dialogs offer these sizes, the document turns a list index into one,
// and the simulator accepts exactly these; the SCPI server and the simulator hold frequencies to
// the band.
#ifndef SWEEPDEMO_INSTRUMENT_INSTRUMENTFACTS_H
#define SWEEPDEMO_INSTRUMENT_INSTRUMENTFACTS_H

#include <cstdint>

// The frequencies the analyzer tunes to, in Hz.
inline constexpr double kMinFrequencyHz = 0.0;
inline constexpr double kMaxFrequencyHz = 4.4e9;

// The FFT sizes of one sweep, powers of two in a row: size k is 2 ^ (k + firstPower).
struct FftSizes {
    int32_t firstPower;
    int32_t count;

    constexpr int32_t At(int32_t k) const { return int32_t{1} << (k + firstPower); }
    constexpr int32_t Smallest() const { return At(0); }
    constexpr int32_t Largest() const { return At(count - 1); }
};

inline constexpr FftSizes kSlowSweepFftSizes{6, 7};
inline constexpr FftSizes kFastSweepFftSizes{4, 5};

// I/Q samples per second at decimation 1; the packet's rate is this divided by the decimation.
inline constexpr double kIQSampleRateHz = 486111.1111;

// The fast sweep's IF samples per second, from which the width of its bins follows: a sweep of
// the whole band at FFT size 256 gives about 100,000 points.
inline constexpr double kFastSweepSampleRateHz = 11.25e6;

// The NQ80's output attenuator, set in whole dB from its full output down to this.
inline constexpr int32_t kTGMaxAttenuationDb = 70;

#endif
