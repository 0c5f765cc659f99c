#pragma once

#include "win32/Component.h"
#include "win32/Window.h"
#include "window/ControlLayout.h"

namespace lorvane::win32 {

// A flat button that never takes the focus: no border while the pointer is
// elsewhere, a raised one-pixel edge while it is over the button, a sunken
// one while the left button is held down on it, the caption then shifted one
// pixel right and down. The caption is centred; its "&&" shows as one
// ampersand and it marks no access key.
class TSpeedButton final : public Window, public Component {
public:
    TSpeedButton(HWND parent, const window::ControlLayout& layout);

    // Raised when the left button, pressed on the button, is released over it.
    NotifyEvent OnClick;

    // The program's own click: runs OnClick at once, without drawing the
    // button pressed.
    void Click();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint();
    void PointerMoved(POINT pointer);
    void PointerLeft();
    void Pressed();
    void Released(POINT pointer);
    void TrackingEnded();
    void ShowState(bool hot, bool down);
    [[nodiscard]] bool Contains(POINT pointer) const;

    HFONT m_font = nullptr;
    bool m_hot = false;
    bool m_tracking = false;
    bool m_down = false;
};

}  // namespace lorvane::win32
