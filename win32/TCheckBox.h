#pragma once

#include "win32/Component.h"
#include "window/ControlLayout.h"

#include <windows.h>

namespace lorvane::win32 {

// A two-state check box with its caption to the right of the box, ticked
// and enabled as its stored layout says. A click toggles it and then tells
// its parent (BN_CLICKED).
class TCheckBox final : public Component {
public:
    TCheckBox(HWND parent, const window::ControlLayout& layout);

    [[nodiscard]] HWND Handle() const { return m_handle; }
    [[nodiscard]] bool Checked() const;

private:
    HWND m_handle;
};

}  // namespace lorvane::win32
