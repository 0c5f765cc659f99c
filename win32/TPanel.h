#pragma once

#include "win32/Window.h"
#include "window/ControlLayout.h"

namespace lorvane::win32 {

// A bar in the button-face colour with a single lowered bevel, one pixel
// wide, along its edge; it takes no focus itself.
class TPanel final : public ControlParent {
public:
    TPanel(HWND parent, const window::ControlLayout& layout);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
};

}  // namespace lorvane::win32
