#pragma once

#include "win32/Component.h"
#include "win32/MainWindow.h"
#include "window/PasteDecisions.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <string>

namespace lorvane::win32 {

// The application object: its title, the activation event, the error
// reporting at every dispatch boundary and the message loop. One per process.
class Application final : public Component {
public:
    Application();
    ~Application() override;

    [[nodiscard]] static Application& Instance();

    // The executable's file name as the application title shows it.
    [[nodiscard]] const std::wstring& Title() const { return m_title; }

    // Raised once per activation of the application, after the activation
    // has been processed, with the application as sender, at a dispatch
    // boundary.
    NotifyEvent OnActivate;

    // The main window's notices: the application has become active or
    // inactive (WM_ACTIVATEAPP), and the loop has dispatched the activation
    // notice posted for an activation.
    void Activated(HWND mainWindow, bool active);
    void ActivationNoticeTaken();
    static constexpr UINT ActivationNotice = WM_APP;

    // The decisions of the paste's automatic routes: the activation notices
    // and the error box's own activation.
    [[nodiscard]] window::PasteDecisions& Paste() { return m_paste; }

    // Runs `handler` at a dispatch boundary: an error escaping it is reported.
    void Dispatch(const NotifyEvent& handler, Component* sender);

    // Shows the error box for `error` and returns when the user has closed it.
    void ReportError(const std::exception_ptr& error);

    // Shows a modal message box owned by `owner`, captioned with the title,
    // and returns when the user has closed it. While the application is
    // active, its windows in the topmost band leave the band while the box
    // is open, so that the box shows in front of them.
    void ShowMessageBox(HWND owner, const std::wstring& text, UINT style);

    // Windows is ending the session: the exit steps run at once, from
    // within its notice. The main window and its components are destroyed
    // and the process ends with exit code 0.
    [[noreturn]] void EndSession();

    // Builds the main window with `createMainWindow`, shows it as
    // `showCommand` asks, runs the message loop and gives the process exit
    // code: 0 after a normal end, 1 when the window could not be built.
    int Run(int showCommand, const std::function<std::unique_ptr<MainWindow>()>& createMainWindow);

private:
    void ReportStartupFailure(const std::exception_ptr& error);

    std::wstring m_title;
    std::unique_ptr<MainWindow> m_main;
    HWND m_mainWindow = nullptr;
    bool m_active = false;
    window::PasteDecisions m_paste;
};

}  // namespace lorvane::win32
