#pragma once

#include "shell/NotifyEvent.h"

#include <QObject>

class Clipboard;

// Watches the clipboard for the window that owns it and raises
// OnClipboardChanged on every change of its content, whether the window is
// active, inactive, hidden behind others or minimised.
class TClipboardViewer : public QObject {
    Q_OBJECT

public:
    TClipboardViewer(Clipboard& clipboard, QObject* owner);

    NotifyEvent OnClipboardChanged;
    bool TriggerOnCreation = true;
    bool Enabled = true;

    // Called once the owner is built: raises the event once when
    // TriggerOnCreation is set.
    void Loaded();

private:
    // An error escaping the handler is reported here; later changes are still raised.
    void Raise();
};
