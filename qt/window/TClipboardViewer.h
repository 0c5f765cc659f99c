#pragma once

#include "qt/shell/NotifyEvent.h"

#include <QObject>

namespace lorvane::window {
class PasteDecisions;
}

namespace lorvane::qt::platform {
class Clipboard;
}

namespace lorvane::qt {

// Watches the clipboard for the window that owns it and raises
// OnClipboardChanged on every change of its content, whether the window is
// active, inactive, hidden behind others or minimised. A change that an
// activation's paste awaits (window::PasteDecisions) raises
// OnHandedOver in its place.
class TClipboardViewer : public QObject {
    Q_OBJECT

public:
    TClipboardViewer(platform::Clipboard& clipboard, window::PasteDecisions& paste, QObject* owner);

    shell::NotifyEvent OnClipboardChanged;
    shell::NotifyEvent OnHandedOver;
    bool TriggerOnCreation = true;
    bool Enabled = true;

    // Called once the owner is built: raises the event once when
    // TriggerOnCreation is set.
    void Loaded();

private:
    void ClipboardChanged();
    // An error escaping the handler is reported here; later changes are still raised.
    void Raise(const shell::NotifyEvent& event);

    window::PasteDecisions& m_paste;
};

}  // namespace lorvane::qt
