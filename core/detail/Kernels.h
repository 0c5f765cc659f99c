#pragma once

// The instructions the vector kernels use. The conversion takes the best the
// processor has; tests force each in turn, so that every path is checked.
namespace lorvane::detail {

enum class Kernels { Scalar, Ssse3, Avx2 };

[[nodiscard]] Kernels BestKernels();
[[nodiscard]] bool Supports(Kernels kernels);

}  // namespace lorvane::detail
