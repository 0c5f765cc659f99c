#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace lorvane::win32 {

// The clipboard's narrow text (CF_TEXT), opened on behalf of `owner`: its
// first `limit` bytes, which hold the text up to its first zero byte when
// it is shorter; the empty text when the clipboard holds no text. Throws
// window::ClipboardError when the clipboard cannot be opened.
[[nodiscard]] std::string TakeClipboardText(HWND owner, std::size_t limit);

}  // namespace lorvane::win32
