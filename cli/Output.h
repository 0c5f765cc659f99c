#pragma once

#include <string_view>

namespace lorvane::cli {

// Writes every byte, going on after interruptions. False when writing fails.
[[nodiscard]] bool WriteAll(int fd, std::string_view bytes);

}  // namespace lorvane::cli
