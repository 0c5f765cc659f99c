#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lorvane {

// The lenient UTF-8 reading by which the UTF-8 rendering (RenderBytes)
// reads the decoded bytes into UTF-16 units; detail/Utf8.h states its forms.
// Reads `bytes` into `units`, which holds at least bytes.size() units, and
// gives the units read; no value when a form is cut short or malformed.
[[nodiscard]] std::optional<std::u16string_view> ReadLenientUtf8(std::string_view bytes, std::span<char16_t> units);

}  // namespace lorvane
