// One FFTW forward transform of a fixed size, in place on buffers it owns.
#ifndef SWEEPDEMO_SIMULATOR_FFTPLAN_H
#define SWEEPDEMO_SIMULATOR_FFTPLAN_H

#include <fftw3.h>

#include <complex>
#include <cstdint>

namespace xemba_sim {

class FftPlan {
public:
    explicit FftPlan(int32_t size);
    ~FftPlan();
    FftPlan(const FftPlan&) = delete;
    FftPlan& operator=(const FftPlan&) = delete;

    // Filled by the caller before Execute, and holding the spectrum after it (FFTW's order: DC
    // first, negative frequencies in the upper half).
    std::complex<double>* Data() { return m_data; }
    void Execute();

private:
    std::complex<double>* m_data;
    fftw_plan m_plan;
};

}  // namespace xemba_sim

#endif
