#pragma once

#include "window/ControlLayout.h"

#include <windows.h>

namespace lorvane::win32 {

[[nodiscard]] inline RECT ToRect(const window::Bounds& b)
{
    return {b.left, b.top, b.left + b.width, b.top + b.height};
}

// Creates a child window of a class the system or a library registered,
// at `b` in its parent's client area; null when it could not.
inline HWND CreateChild(DWORD exStyle, const wchar_t* windowClass, const wchar_t* text, DWORD style, HWND parent,
                        const window::Bounds& b)
{
    return CreateWindowExW(exStyle, windowClass, text, style, b.left, b.top, b.width, b.height, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

// Moves and sizes a child window without changing its place in the order.
inline void Place(HWND window, const window::Bounds& b)
{
    SetWindowPos(window, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace lorvane::win32
