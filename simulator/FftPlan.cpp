#include "FftPlan.h"

#include <new>

namespace xemba_sim {

FftPlan::FftPlan(int32_t size) {
    // std::complex<double> and fftw_complex share their layout, and FFTW's allocator gives the
    // alignment its SIMD code wants.
    m_data = reinterpret_cast<std::complex<double>*>(fftw_alloc_complex(static_cast<size_t>(size)));
    if (!m_data) {
        throw std::bad_alloc();
    }
    auto* data = reinterpret_cast<fftw_complex*>(m_data);
    // FFTW_ESTIMATE chooses the same algorithm every run, so the same seed gives the same bits.
    m_plan = fftw_plan_dft_1d(size, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
    if (!m_plan) {
        fftw_free(data);
        throw std::bad_alloc();
    }
}

FftPlan::~FftPlan() {
    fftw_destroy_plan(m_plan);
    fftw_free(m_data);
}

void FftPlan::Execute() {
    fftw_execute(m_plan);
}

}  // namespace xemba_sim
