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
// One that stands there already is left alone rather than laid out again.
inline void Place(HWND window, const window::Bounds& b)
{
    RECT now;
    GetWindowRect(window, &now);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&now), 2);
    const RECT wanted = ToRect(b);
    if (EqualRect(&now, &wanted)) return;
    SetWindowPos(window, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace lorvane::win32
