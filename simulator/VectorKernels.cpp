/*
 * Joins one cached environment check with the processor's feature bits to say which vector forms
 * may run.
 */
#include "VectorKernels.h"

#include <cstdlib>
#include <string_view>

namespace xemba_sim {

bool WideKernelsAllowed() {
    // The first call fixes the answer for the process. Unset, or any value but exactly "plain",
    // allows wide kernels.
    static const bool allowed = [] {
        const char* named = std::getenv("XEMBA_SIM_KERNELS");
        return named == nullptr || std::string_view(named) != "plain";
    }();
    return allowed;
}

bool Avx512FKernelsAllowed() {
    // Needed if a caller runs before static constructors; repeating it does no harm.
    __builtin_cpu_init();
    return WideKernelsAllowed() && __builtin_cpu_supports("avx512f");
}

bool Avx512DqKernelsAllowed() {
    __builtin_cpu_init();
    return WideKernelsAllowed() && __builtin_cpu_supports("avx512f") &&
           __builtin_cpu_supports("avx512dq");
}

bool Avx512VlKernelsAllowed() {
    __builtin_cpu_init();
    return WideKernelsAllowed() && __builtin_cpu_supports("avx512f") &&
           __builtin_cpu_supports("avx512vl");
}

bool Avx2KernelsAllowed() {
    __builtin_cpu_init();
    return WideKernelsAllowed() && __builtin_cpu_supports("avx2");
}

}  // namespace xemba_sim
