#pragma once

#include "window/ControlLayout.h"

#include <windows.h>

namespace lorvane::win32 {

[[nodiscard]] inline RECT ToRect(const window::Bounds& b)
{
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

// Moves and sizes a child window without changing its place in the order.
inline void Place(HWND window, const window::Bounds& b)
{
    SetWindowPos(window, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace lorvane::win32
