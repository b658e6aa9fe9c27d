// Many phasors at once: magnitude times e^(j phase) added to a run of samples, with the sine and
// cosine of every phase from one reduction by pi / 2 and the polynomials of fdlibm's kernels, on
// the processor's widest vectors. Every width gives the same bits; within 2e-16 of std::polar
// for phases up to a million radians.
#ifndef SWEEPDEMO_SIMULATOR_PHASORS_H
#define SWEEPDEMO_SIMULATOR_PHASORS_H

#include <complex>
#include <cstddef>

namespace xemba_sim {

// samples[n] += magnitude[n] e^(j phaseRad[n]) for n below count.
void AddPhasors(const double* magnitude, const double* phaseRad, size_t count,
                std::complex<double>* samples);

}  // namespace xemba_sim

#endif
