#pragma once

#include "window/InputMode.h"

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lorvane {
class NarrowCodePage;
}

// What the paste makes of the clipboard's text, the same in every front end.
namespace lorvane::window {

// The message of a clipboard that cannot be read: another program holds it
// open, or its owner does not hand its text over.
inline constexpr char CannotOpenClipboard[] = "Cannot open clipboard";

class ClipboardError : public std::runtime_error {
public:
    ClipboardError() : std::runtime_error(CannotOpenClipboard) {}
};

// Every UTF-16 unit, or pair of surrogate units, gives at least one narrow
// character, so this many units of a text decide whether it reaches the
// mode's MaxPasteChars narrow characters; a clipboard may give a longer
// text cut to it.
[[nodiscard]] constexpr std::size_t ClipboardUnitLimit(InputMode mode) { return 2 * MaxPasteChars(mode); }

// No UTF-8 form takes more than three bytes for each UTF-16 unit it gives;
// the rest is room for a form cut short at the end.
[[nodiscard]] constexpr std::size_t Utf8BytesForUnits(std::size_t units) { return 3 * units + 4; }

// The clipboard's Unicode text as narrow text: its first
// ClipboardUnitLimit(mode) units in `codePage`.
[[nodiscard]] std::string NarrowClipboardText(std::u16string_view text, const NarrowCodePage& codePage,
                                              InputMode mode);

// What the paste puts into the input box: the clipboard's narrow text up to
// its first zero character, when that is shorter than the mode's
// MaxPasteChars characters; nothing, so that the box keeps its text, when it
// is longer.
[[nodiscard]] std::optional<std::string_view> AcceptedClipboardText(std::string_view narrow, InputMode mode);

}  // namespace lorvane::window
