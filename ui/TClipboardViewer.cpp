/*
 * Passes each clipboard change to the paste decisions, whose answer selects which of the two
 * events is raised. They are told even while Enabled is false, so a disabled viewer silences its
 * handlers without hiding changes from them.
 */
#include "ui/TClipboardViewer.h"

#include "shell/Application.h"
#include "ui/platform/Clipboard.h"
#include "window/PasteDecisions.h"

using lorvane::window::PasteDecisions;
using lorvane::window::PasteStep;

TClipboardViewer::TClipboardViewer(Clipboard& clipboard, PasteDecisions& paste, QObject* owner)
    : QObject(owner), m_paste(paste)
{
    connect(&clipboard, &Clipboard::Changed, this, &TClipboardViewer::ClipboardChanged);
}

void TClipboardViewer::Loaded()
{
    if (TriggerOnCreation) Raise(OnClipboardChanged);
}

void TClipboardViewer::ClipboardChanged()
{
    const bool handedOver = m_paste.ClipboardChanged(PasteDecisions::Clock::now()) == PasteStep::PasteForActivation;
    Raise(handedOver ? OnHandedOver : OnClipboardChanged);
}

void TClipboardViewer::Raise(const NotifyEvent& event)
{
    if (Enabled) DispatchEvent(event, this);
}
