#pragma once

#include <windows.h>

namespace lorvane::win32 {

// What the application object needs of the main window, which it owns and
// runs the message loop for.
class MainWindow {
public:
    virtual ~MainWindow() = default;

    [[nodiscard]] virtual HWND NativeWindow() const = 0;

    // Takes a message of the loop before it is translated and dispatched: the
    // window's keyboard shortcuts and dialog keys, which the control with the
    // focus is not to see. Gives whether it took `message`.
    [[nodiscard]] virtual bool TakeKey(const MSG& message) = 0;
};

}  // namespace lorvane::win32
