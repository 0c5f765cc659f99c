#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace lorvane::win32 {

// What a paste takes of the clipboard, opened on behalf of `window`: its
// narrow text (CF_TEXT) when the paste puts it into the input box
// (window::AcceptedClipboardText), the empty text when the clipboard holds
// no text, and nothing when the input box is to keep its text. Throws
// window::ClipboardError when the clipboard cannot be opened, or when its
// owner has not handed its text over within 3 seconds; from then on at once,
// until the clipboard changes. The windows go on painting while it waits.
[[nodiscard]] std::optional<std::string> TakeClipboardText(HWND window);

}  // namespace lorvane::win32
