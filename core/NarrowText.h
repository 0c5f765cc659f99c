#pragma once

#include "core/detail/Kernels.h"

#include <string_view>

namespace lorvane {

// A narrow text up to, not including, its first zero character: what the
// conversion's raw rendering, the clipboard's narrow text and a text box
// each keep of a text that holds zero characters. Searched with the vector
// kernels rather than the C runtime's memchr, which the Windows build's
// msvcrt (Wine's, at least) runs a byte at a time.
[[nodiscard]] std::string_view UpToFirstZero(std::string_view text,
                                             detail::Kernels kernels = detail::BestKernels());

}  // namespace lorvane
