// Whether the kernels that have a wide form (BlockPower, NoisePower, NormalLanes, Phasors,
// SampleKernels, the levels of Decibels) may take it on this processor. Every form gives the same
// bits; XEMBA_SIM_KERNELS=plain keeps the whole library on the plain forms, so that a processor
// with wide vectors can show it gives the bytes of one without. Read once, at the first kernel
// chosen.
#ifndef SWEEPDEMO_SIMULATOR_VECTORKERNELS_H
#define SWEEPDEMO_SIMULATOR_VECTORKERNELS_H

namespace xemba_sim {

bool WideKernelsAllowed();

// Whether the AVX-512 F+DQ forms may run: wide kernels allowed and the processor has both.
bool Avx512DqKernelsAllowed();

// Whether the AVX-512 F forms may run: wide kernels allowed and the processor has F.
bool Avx512FKernelsAllowed();

// Whether the AVX-512 F+VL forms may run: wide kernels allowed and the processor has both.
bool Avx512VlKernelsAllowed();

// Whether the AVX2 forms may run: wide kernels allowed and the processor has AVX2.
bool Avx2KernelsAllowed();

}  // namespace xemba_sim

#endif
