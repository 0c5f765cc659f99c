#pragma once

#include "shell/NotifyEvent.h"

#include <QObject>

class Clipboard;

namespace lorvane::window {
class PasteDecisions;
}

// Watches the clipboard for the window that owns it and raises
// OnClipboardChanged on every change of its content, whether the window is
// active, inactive, hidden behind others or minimised. A change that an
// activation's paste awaits (lorvane::window::PasteDecisions) raises
// OnHandedOver in its place.
class TClipboardViewer : public QObject {
    Q_OBJECT

public:
    TClipboardViewer(Clipboard& clipboard, lorvane::window::PasteDecisions& paste, QObject* owner);

    NotifyEvent OnClipboardChanged;
    NotifyEvent OnHandedOver;
    bool TriggerOnCreation = true;
    bool Enabled = true;

    // Called once the owner is built: raises the event once when
    // TriggerOnCreation is set.
    void Loaded();

private:
    void ClipboardChanged();
    // An error escaping the handler is reported here; later changes are still raised.
    void Raise(const NotifyEvent& event);

    lorvane::window::PasteDecisions& m_paste;
};
