// The RV80 analyzer / NQ80 tracking generator measurement library.
// These ten operations are all the program asks of an instrument; the simulator, the test fake
// and a real instrument's libxemba.so.1 all export exactly these, with C linkage.
// Frequencies are in Hz. Every call is synchronous and returns when its work is done.
#ifndef SWEEPDEMO_INSTRUMENT_XEMBA_H
#define SWEEPDEMO_INSTRUMENT_XEMBA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Opens the analyzer (takes seconds); the code is only shown to the user.
int32_t XEMBA_Initialize(void);

// Tunes the tracking generator; 0 means a tracking generator is present.
int32_t XEMBA_SetTGFreqAtten(double frequencyHz, int32_t attenuation);

// Sets the front end: attenuation 0/5/10/15 dB, mixer 0 (<150 MHz) or 1, sensitivity 0..2,
// decimation 1/2/4/8/16, three reserved zeros; the code is only shown.
int32_t XEMBA_Configure(double attenuationDb, int32_t mixer, int32_t sensitivity,
                        int32_t decimation, int32_t reserved1, int32_t reserved2,
                        int32_t reserved3);

// Number of points the slow sweep over [startHz, stopHz] at this FFT size (64..4096) delivers.
int32_t XEMBA_GetSlowSweepCount(double startHz, double stopHz, int32_t fftSize, int32_t reserved);

// Fills trace with levels in dBm; *pointCount goes in as the capacity in doubles and comes back
// as the number of levels written, never more. averages is derived from the FFT size.
int32_t XEMBA_GetSlowSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t averages, int32_t reserved1, int32_t reserved2);

// Number of points the fast sweep over [startHz, stopHz] at this FFT size (16..256) delivers.
int32_t XEMBA_GetFastSweepCount(double startHz, double stopHz, int32_t fftSize);

// As XEMBA_GetSlowSweep, for the fast sweep.
int32_t XEMBA_GetFastSweep(double* trace, double startHz, double stopHz, int32_t* pointCount,
                           int32_t fftSize, int32_t reserved1, int32_t reserved2);

// Releases the analyzer; afterwards the program treats it as closed.
int32_t XEMBA_Reset(void);

// Fills sampleCount (4096) signed I and Q samples; *centerHz goes in as the requested center
// and comes back as the center actually tuned.
int32_t XEMBA_GetIQDataPacket(int32_t* iSamples, int32_t* qSamples, double* centerHz,
                              int32_t sampleCount, int32_t reserved);

// Fills points (1000) levels in dB, stepHz apart from startHz, generator driving the analyzer.
int32_t XEMBA_ProcTGSweep(double* levels, double startHz, double stepHz, int32_t points,
                          int32_t reserved1, double reserved2, int32_t reserved3);

#ifdef __cplusplus
}
#endif

#endif
