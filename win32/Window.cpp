#include "win32/Window.h"

#include "win32/Application.h"
#include "win32/SystemError.h"

#include <exception>

namespace lorvane::win32 {
namespace {

void RegisterOnce(const WindowClass& windowClass, WNDPROC procedure)
{
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW known{};
    known.cbSize = sizeof known;
    // A class is registered once per name, so later windows of that name share the first one's
    // icon and background.
    if (GetClassInfoExW(module, windowClass.name, &known)) return;
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    registered.lpfnWndProc = procedure;
    registered.hInstance = module;
    registered.hIcon = windowClass.icon;
    registered.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    registered.hbrBackground = windowClass.background;
    registered.lpszClassName = windowClass.name;
    if (!RegisterClassExW(&registered)) throw SystemError("Cannot register a window class");
}

}  // namespace

// The derived part is already gone here, so messages sent now miss its HandleMessage. A class that
// must handle its own WM_DESTROY calls Destroy in its own destructor, as TfmMain does.
Window::~Window() { Destroy(); }

void Window::Create(const WindowClass& windowClass, DWORD exStyle, const wchar_t* text, DWORD style, HWND parent,
                    const RECT& bounds)
{
    RegisterOnce(windowClass, Procedure);
    // The returned handle need not be stored: Procedure has set m_handle during the call, so
    // Handle() already works for messages sent while the window is being created.
    if (!CreateWindowExW(exStyle, windowClass.name, text, style, bounds.left, bounds.top, bounds.right - bounds.left,
                         bounds.bottom - bounds.top, parent, nullptr, GetModuleHandleW(nullptr), this))
        throw SystemError("Cannot create a window");
}

void Window::Destroy()
{
    if (m_handle) DestroyWindow(m_handle);
}

LRESULT Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCPAINT && !HasNonClientArea()) return 0;
    return DefWindowProcW(m_handle, message, wParam, lParam);
}

// Without a frame or scroll bars there is nothing to paint outside the
// client area, though Wine's default painting takes a quarter of a
// millisecond to find that out for each window, on the way to the first paint.
bool Window::HasNonClientArea() const
{
    RECT outer;
    RECT client;
    GetWindowRect(m_handle, &outer);
    GetClientRect(m_handle, &client);
    return outer.right - outer.left != client.right || outer.bottom - outer.top != client.bottom;
}

LRESULT CALLBACK Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* created = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        created->m_handle = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no object is
    // linked yet.
    if (!window) return DefWindowProcW(handle, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
        // Makes a later Destroy do nothing, also when the parent's destruction took this window
        // with it.
        window->m_handle = nullptr;
        return DefWindowProcW(handle, message, wParam, lParam);
    }
    try {
        return window->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Exceptions stop here because they must not unwind through the system code that called
        // the procedure.
        Application::Instance().ReportError(std::current_exception());
        return 0;
    }
}

LRESULT ControlParent::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        // Sent, not posted: the control waits for the answer, such as the brush for a WM_CTLCOLOR
        // message.
        return SendMessageW(GetAncestor(Handle(), GA_ROOT), message, wParam, lParam);
    default:
        return Window::HandleMessage(message, wParam, lParam);
    }
}

}  // namespace lorvane::win32
