// The per-sample work of a capture after its tones are made, on the processor's widest vectors:
// the mixer's compression, and an I/Q packet's demodulator image and offset, the ADC's clipping
// and the conversion to counts. Every width gives the same bits: the same operations in the same
// order, each rounded as IEEE arithmetic rounds it.
#ifndef SWEEPDEMO_SIMULATOR_SAMPLEKERNELS_H
#define SWEEPDEMO_SIMULATOR_SAMPLEKERNELS_H

#include <complex>
#include <cstddef>
#include <cstdint>

namespace xemba_sim {

// samples[n] /= sqrt(1 + |samples[n]|^2 (1 / halfIp3Mw)): the gain 1 / sqrt(1 + 2p / IP3).
void CompressSamples(std::complex<double>* samples, size_t count, double halfIp3Mw);

// What the I/Q demodulator and the ADC do to a packet's samples.
struct Demodulator {
    std::complex<double> image;  // the imbalance's image, of the sample's conjugate
    std::complex<double> dc;     // the offset
    double fullScale;            // I and Q each clip here; infinity for no clipping
    double countsPerUnit;
};

// For each sample s: s + image conj(s) + dc, I and Q each clipped at the full scale, then scaled
// to counts, rounded to the nearest (ties to even) and kept within 32 bits (NaN as 0). Returns
// how many samples were clipped.
int32_t DemodulateToCounts(const std::complex<double>* samples, size_t count,
                           const Demodulator& demodulator, int32_t* iCounts, int32_t* qCounts);

}  // namespace xemba_sim

#endif
