#pragma once

#include <string>
#include <string_view>

// The program's own texts (captions, messages, written in UTF-8) and the
// window layer's UTF-16 texts as the wide text of the W API. Narrow text of
// the code page is converted by the code-page backend, not here.
namespace lorvane::win32 {

[[nodiscard]] std::wstring WideFromUtf8(std::string_view utf8);

// Windows' wide characters are UTF-16 units.
[[nodiscard]] inline std::wstring Wide(std::u16string_view text) { return {text.begin(), text.end()}; }
[[nodiscard]] inline std::u16string Utf16(std::wstring_view text) { return {text.begin(), text.end()}; }

[[nodiscard]] std::string Utf8FromWide(std::wstring_view wide);

}  // namespace lorvane::win32
