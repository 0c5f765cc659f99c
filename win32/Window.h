#pragma once

#include <windows.h>

namespace lorvane::win32 {

// A window class of the program's own, registered at its first use.
struct WindowClass {
    const wchar_t* name;
    HBRUSH background = nullptr;
    HICON icon = nullptr;
};

// A window of one of the program's own window classes. Its messages reach
// HandleMessage at a dispatch boundary: an error that escapes the handling
// of a message is reported there, and the message counts as handled.
class Window {
public:
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    // Destroys the window if it still exists.
    virtual ~Window();

    [[nodiscard]] HWND Handle() const { return m_handle; }

protected:
    void Create(const WindowClass& windowClass, DWORD exStyle, const wchar_t* text, DWORD style, HWND parent,
                const RECT& bounds = {});
    void Destroy();

    // Every message but the last, WM_NCDESTROY, after which the window is gone.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    [[nodiscard]] bool HasNonClientArea() const;

    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_handle = nullptr;
};

// A control's parent of the program's own (a page, the bottom bar): the
// notifications and colour requests of its controls go on to the top-level
// window, which handles them all.
class ControlParent : public Window {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace lorvane::win32
