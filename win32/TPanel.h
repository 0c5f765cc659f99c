#pragma once

#include "win32/Window.h"

namespace lorvane::win32 {

// A bar in the button-face colour with a single lowered bevel, one pixel
// wide, along its edge; it takes no focus itself.
class TPanel final : public ControlParent {
public:
    explicit TPanel(HWND parent);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
};

}  // namespace lorvane::win32
