#include "win32/TClipboardViewer.h"

#include "win32/Application.h"
#include "win32/SystemError.h"

namespace lorvane::win32 {

// Windows tells each window on its list of clipboard listeners of every
// change, without the viewer chain's reliance on every other viewer passing
// the notice on.
TClipboardViewer::TClipboardViewer()
{
    Create({L"TClipboardViewer"}, 0, L"", 0, HWND_MESSAGE);
    if (!AddClipboardFormatListener(Handle())) throw SystemError("Cannot watch the clipboard");
}

TClipboardViewer::~TClipboardViewer() { RemoveClipboardFormatListener(Handle()); }

void TClipboardViewer::Loaded()
{
    if (TriggerOnCreation) Raise();
}

LRESULT TClipboardViewer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_CLIPBOARDUPDATE) return Window::HandleMessage(message, wParam, lParam);
    Raise();
    return 0;
}

void TClipboardViewer::Raise()
{
    if (Enabled) Application::Instance().Dispatch(OnClipboardChanged, this);
}

}  // namespace lorvane::win32
