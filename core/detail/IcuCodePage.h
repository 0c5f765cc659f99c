#pragma once

#include <string_view>

namespace lorvane::detail {

// Whether ICU knows `codeset` as a legacy code page: neither UTF-8 nor plain
// ASCII. For the Linux locale's rule (AnsiCodePage.h).
[[nodiscard]] bool IsLegacyCodeset(std::string_view codeset);

}  // namespace lorvane::detail
