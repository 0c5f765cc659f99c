#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lorvane::window {

// The input method that the three text boxes name.
inline constexpr std::u16string_view TextBoxInputMethod = u"中文 (简体) - 微软拼音";

enum class FocusChange { Gained, Lost };

// The keyboard layout to make active as a text box naming `inputMethod`
// gains or loses the focus, by its place among the installed layouts'
// names (`layoutNames`, where `defaultLayout` is the default's place); none
// to leave the active layout as it is. Only a system whose narrow code page
// is double-byte has named input methods. There a box that gains the focus
// asks for its input method when it is not the default's: that layout when
// installed, else the default; a box that loses the focus makes the default
// active again.
[[nodiscard]] std::optional<std::size_t> LayoutOnFocusChange(FocusChange change, bool doubleByteCodePage,
                                                             std::span<const std::u16string> layoutNames,
                                                             std::size_t defaultLayout, std::u16string_view inputMethod);

}  // namespace lorvane::window
