#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace lorvane::win32 {

// What a paste takes of the clipboard, opened on behalf of `owner`: its
// narrow text (CF_TEXT) when the paste puts it into the input box
// (window::AcceptedClipboardText), the empty text when the clipboard holds
// no text, and nothing when the input box is to keep its text. Throws
// window::ClipboardError when the clipboard cannot be opened.
[[nodiscard]] std::optional<std::string> TakeClipboardText(HWND owner);

}  // namespace lorvane::win32
