#pragma once

#include "window/InputMethod.h"

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lorvane::win32 {

// The keyboard layouts installed for the program, read once where the
// narrow code page (that of the thread's locale, which the window's text is
// converted with) is double-byte, the one active then being the default;
// and the switch between them as a text box gains or loses the focus, by
// window::LayoutOnFocusChange.
class KeyboardLayouts {
public:
    KeyboardLayouts();

    // A text box naming `inputMethod` has gained or lost the focus.
    void FocusChanged(window::FocusChange change, std::u16string_view inputMethod) const;

    // Whether FocusChanged switches layouts at all: where the narrow code
    // page is double-byte.
    [[nodiscard]] bool SwitchesLayouts() const { return m_doubleByte; }

private:
    bool m_doubleByte;
    std::vector<HKL> m_layouts;
    std::vector<std::u16string> m_names;
    std::size_t m_default = 0;
};

}  // namespace lorvane::win32
