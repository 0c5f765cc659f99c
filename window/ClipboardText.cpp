/*
 * Limits clipboard text twice: by UTF-16 units before the conversion, by narrow characters after
 * it.
 */
#include "window/ClipboardText.h"

#include "core/NarrowCodePage.h"
#include "core/NarrowText.h"

namespace lorvane::window {

std::string NarrowClipboardText(std::u16string_view text, const NarrowCodePage& codePage, InputMode mode)
{
    return codePage.FromWide(text.substr(0, ClipboardUnitLimit(mode)));
}

std::optional<std::string_view> AcceptedClipboardText(std::string_view narrow, InputMode mode)
{
    // Only what stands before the zero counts towards the limit, so a long text with an early zero
    // can still be accepted.
    const std::string_view text = UpToFirstZero(narrow);
    if (text.size() < MaxPasteChars(mode)) return text;
    return std::nullopt;
}

}  // namespace lorvane::window
