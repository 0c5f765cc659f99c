#include "win32/Application.h"

#include "core/ExitCodes.h"
#include "win32/WideText.h"
#include "window/ApplicationText.h"
#include "window/ErrorText.h"

#include <cassert>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace lorvane::win32 {
namespace {

Application* g_application = nullptr;

std::wstring ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(2 * path.size());
    }
}

std::u16string LowerCase(std::u16string_view text)
{
    std::wstring lower = Wide(text);
    CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return Utf16(lower);
}

std::wstring FileName(const std::wstring& path) { return path.substr(path.find_last_of(L"\\/") + 1); }

// A request to start maximised, or minimised without activation, is
// followed; every other request shows the window in its stored, normal state.
int StartingShowCommand(int requested)
{
    switch (requested) {
    case SW_SHOWMAXIMIZED:
    case SW_SHOWMINNOACTIVE:
        return requested;
    default:
        return SW_SHOWNORMAL;
    }
}

// The thread's visible top-level windows in the topmost band stand in the
// normal band while this lives, and go back to the topmost band, not
// activated, when it ends.
class TopmostWindowsSetAside {
public:
    TopmostWindowsSetAside()
    {
        EnumThreadWindows(GetCurrentThreadId(), CollectTopmost, reinterpret_cast<LPARAM>(&m_windows));
        for (HWND window : m_windows) SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, Unmoved);
    }
    TopmostWindowsSetAside(const TopmostWindowsSetAside&) = delete;
    TopmostWindowsSetAside& operator=(const TopmostWindowsSetAside&) = delete;
    ~TopmostWindowsSetAside()
    {
        for (HWND window : m_windows)
            if (IsWindow(window)) SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, Unmoved);
    }

private:
    static constexpr UINT Unmoved = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE;

    static BOOL CALLBACK CollectTopmost(HWND window, LPARAM windows)
    {
        if (IsWindowVisible(window) && (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST))
            reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
        return TRUE;
    }

    std::vector<HWND> m_windows;
};

}  // namespace

Application::Application()
    : m_title(Wide(window::ApplicationTitleFromPath(Utf16(ExecutablePath()), LowerCase)))
{
    assert(!g_application);
    g_application = this;
}

Application::~Application() { g_application = nullptr; }

Application& Application::Instance()
{
    assert(g_application);
    return *g_application;
}

void Application::Activated(HWND mainWindow, bool active)
{
    m_active = active;
    if (active && m_paste.Activated() == window::PasteStep::PostActivationNotice)
        PostMessageW(mainWindow, ActivationNotice, 0, 0);
}

void Application::ActivationNoticeTaken()
{
    if (m_paste.ActivationNoticeTaken() == window::PasteStep::PasteForActivation) Dispatch(OnActivate, this);
}

void Application::Dispatch(const NotifyEvent& handler, Component* sender)
{
    if (!handler) return;
    try {
        handler(sender);
    } catch (...) {
        ReportError(std::current_exception());
    }
}

// Owned by the window the user last worked in, the main window or a box
// over it, the box disables every window of the program while it is open.
void Application::ReportError(const std::exception_ptr& error)
{
    if (HWND captured = GetCapture()) SendMessageW(captured, WM_CANCELMODE, 0, 0);
    const std::wstring text = Wide(window::WithFullStop(Utf16(WideFromUtf8(window::ErrorMessage(error)))));
    HWND owner = m_mainWindow ? GetLastActivePopup(m_mainWindow) : nullptr;
    // A box that opens while another program is active takes the next
    // activation as its own.
    const int box = m_paste.ErrorBoxOpening(m_active);
    ShowMessageBox(owner, text, MB_ICONSTOP | MB_OK);
    m_paste.ErrorBoxClosed(box);
}

// A box that opens while another program is active leaves the main window
// in the band, above that program's windows.
void Application::ShowMessageBox(HWND owner, const std::wstring& text, UINT style)
{
    std::optional<TopmostWindowsSetAside> setAside;
    if (m_active) setAside.emplace();
    MessageBoxW(owner, text.c_str(), m_title.c_str(), style);
}

void Application::ReportStartupFailure(const std::exception_ptr& error)
{
    const std::u16string text =
        window::StartupFailureText(Utf16(WideFromUtf8(window::ErrorKind(error))), Utf16(FileName(ExecutablePath())),
                                   Utf16(WideFromUtf8(window::ErrorMessage(error))));
    MessageBoxW(nullptr, Wide(text).c_str(), WideFromUtf8(window::StartupFailureCaption).c_str(),
                MB_ICONSTOP | MB_OK | MB_TASKMODAL);
}

// Ends the process without going back through the loop, or through the
// main window's handling of the notice, which destroying it has ended.
void Application::EndSession()
{
    m_mainWindow = nullptr;
    m_main.reset();
    std::exit(0);
}

int Application::Run(int showCommand, const std::function<std::unique_ptr<MainWindow>()>& createMainWindow)
{
    try {
        m_main = createMainWindow();
    } catch (...) {
        ReportStartupFailure(std::current_exception());
        return StartupFailureExitCode;
    }
    m_mainWindow = m_main->NativeWindow();
    ShowWindow(m_mainWindow, StartingShowCommand(showCommand));
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (m_main->TakeKey(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    m_mainWindow = nullptr;
    m_main.reset();
    return 0;
}

}  // namespace lorvane::win32
