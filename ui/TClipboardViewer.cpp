#include "ui/TClipboardViewer.h"

#include "shell/Application.h"
#include "ui/platform/Clipboard.h"

TClipboardViewer::TClipboardViewer(Clipboard& clipboard, QObject* owner) : QObject(owner)
{
    connect(&clipboard, &Clipboard::Changed, this, &TClipboardViewer::Raise);
}

void TClipboardViewer::Loaded()
{
    if (TriggerOnCreation) Raise();
}

void TClipboardViewer::Raise()
{
    if (Enabled) DispatchEvent(OnClipboardChanged, this);
}
