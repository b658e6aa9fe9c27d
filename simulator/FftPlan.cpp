#include "FftPlan.h"

#include <new>

namespace xemba_sim {

FftPlan::FftPlan(int32_t size) {
    // std::complex<double> and fftw_complex share their layout, and FFTW's allocator gives the
    // alignment its SIMD code wants.
    data_ = reinterpret_cast<std::complex<double>*>(fftw_alloc_complex(static_cast<size_t>(size)));
    if (!data_) {
        throw std::bad_alloc();
    }
    auto* data = reinterpret_cast<fftw_complex*>(data_);
    // FFTW_ESTIMATE chooses the same algorithm every run, so the same seed gives the same bits.
    plan_ = fftw_plan_dft_1d(size, data, data, FFTW_FORWARD, FFTW_ESTIMATE);
    if (!plan_) {
        fftw_free(data);
        throw std::bad_alloc();
    }
}

FftPlan::~FftPlan() {
    fftw_destroy_plan(plan_);
    fftw_free(data_);
}

void FftPlan::Execute() {
    fftw_execute(plan_);
}

}  // namespace xemba_sim
