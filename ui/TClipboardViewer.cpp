#include "TClipboardViewer.h"

#include "Application.h"
#include "platform/Desktop.h"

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
