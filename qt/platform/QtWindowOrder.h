#pragma once

#include "qt/platform/WindowOrder.h"

namespace lorvane::qt::platform {

// The stacking order through Qt's window flags, which keeps the same native
// window mapped where it is (on X11 it sets or clears _NET_WM_STATE_ABOVE).
class QtWindowOrder final : public WindowOrder {
public:
    void SetTopmost(QWidget& window, bool topmost) override;
};

}  // namespace lorvane::qt::platform
