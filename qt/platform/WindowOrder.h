#pragma once

class QWidget;

namespace lorvane::qt::platform {

// The window's place in the desktop's stacking order.
class WindowOrder {
public:
    virtual ~WindowOrder() = default;

    // Topmost: the window stays in front of every window that is not topmost.
    // Not topmost: the window leaves that band for the bottom of the stack.
    // Never moves, resizes or re-maps the window.
    virtual void SetTopmost(QWidget& window, bool topmost) = 0;
};

}  // namespace lorvane::qt::platform
