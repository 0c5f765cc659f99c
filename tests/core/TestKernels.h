#pragma once

#include "core/detail/Kernels.h"

#include <vector>

namespace lorvane::test {

inline const char* NameOf(detail::Kernels kernels)
{
    switch (kernels) {
    case detail::Kernels::Scalar:
        return "Scalar";
    case detail::Kernels::Ssse3:
        return "Ssse3";
    case detail::Kernels::Avx2:
        return "Avx2";
    }
    return "?";
}

// Every set of kernels this processor can run, the scalar loops first.
inline std::vector<detail::Kernels> SupportedKernels()
{
    std::vector<detail::Kernels> supported;
    for (const auto kernels : {detail::Kernels::Scalar, detail::Kernels::Ssse3, detail::Kernels::Avx2}) {
        if (detail::Supports(kernels)) supported.push_back(kernels);
    }
    return supported;
}

}  // namespace lorvane::test
