#pragma once

#include <string_view>

namespace lorvane {

// A narrow text up to, not including, its first zero character: what the
// conversion's raw rendering, the clipboard's narrow text and a text box
// each keep of a text that holds zero characters.
[[nodiscard]] constexpr std::string_view UpToFirstZero(std::string_view text)
{
    return text.substr(0, text.find('\0'));
}

}  // namespace lorvane
