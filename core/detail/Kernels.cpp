/*
 * Finds the best vector kernels the processor can run, once per process.
 */
#include "core/detail/Kernels.h"

namespace lorvane::detail {
namespace {

Kernels DetectKernels()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("ssse3")) return Kernels::Avx2;
    return __builtin_cpu_supports("ssse3") ? Kernels::Ssse3 : Kernels::Scalar;
#else
    return Kernels::Scalar;
#endif
}

}  // namespace

Kernels BestKernels()
{
    static const Kernels best = DetectKernels();
    return best;
}

// Needs the enumerators ordered from least to most demanding, each level including those before
// it.
bool Supports(Kernels kernels) { return kernels <= BestKernels(); }

}  // namespace lorvane::detail
