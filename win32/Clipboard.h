#pragma once

#include <windows.h>

#include <cstddef>
#include <string>

namespace lorvane::win32 {

// The clipboard's narrow text (CF_TEXT), opened on behalf of `window`: its
// first `limit` bytes, which hold the text up to its first zero byte when
// it is shorter; the empty text when the clipboard holds no text. Throws
// window::ClipboardError when the clipboard cannot be opened, or when its
// owner has not handed its text over within 3 seconds; from then on at once,
// until the clipboard changes. The windows go on painting while it waits.
[[nodiscard]] std::string TakeClipboardText(HWND window, std::size_t limit);

}  // namespace lorvane::win32
