#pragma once

#include "win32/Component.h"
#include "win32/Window.h"

namespace lorvane::win32 {

// Watches the clipboard with a hidden window of its own and raises
// OnClipboardChanged on every change of its content, whether the main
// window is active, inactive, behind others or minimised. An error escaping
// the handler is reported here, and later changes are still raised. It
// stops watching when it is destroyed.
class TClipboardViewer final : public Window, public Component {
public:
    TClipboardViewer();
    ~TClipboardViewer() override;

    NotifyEvent OnClipboardChanged;
    bool TriggerOnCreation = true;
    bool Enabled = true;

    // Called once its owner is built: raises the event once when
    // TriggerOnCreation is set.
    void Loaded();

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Raise();
};

}  // namespace lorvane::win32
