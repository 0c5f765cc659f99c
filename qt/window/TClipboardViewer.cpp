/*
 * Routes each clipboard change through the shared paste decisions, which pick the one event to
 * raise, while Loaded raises OnClipboardChanged without consulting them.
 */
#include "qt/window/TClipboardViewer.h"

#include "qt/platform/Clipboard.h"
#include "qt/shell/Application.h"
#include "window/PasteDecisions.h"

namespace lorvane::qt {

using window::PasteDecisions;
using window::PasteStep;

TClipboardViewer::TClipboardViewer(platform::Clipboard& clipboard, PasteDecisions& paste, QObject* owner)
    : QObject(owner), m_paste(paste)
{
    connect(&clipboard, &platform::Clipboard::Changed, this, &TClipboardViewer::ClipboardChanged);
}

void TClipboardViewer::Loaded()
{
    if (TriggerOnCreation) Raise(OnClipboardChanged);
}

void TClipboardViewer::ClipboardChanged()
{
    // Asked before Enabled is checked, so the paste decisions learn of changes even while events
    // are off.
    const bool handedOver = m_paste.ClipboardChanged(PasteDecisions::Clock::now()) == PasteStep::PasteForActivation;
    Raise(handedOver ? OnHandedOver : OnClipboardChanged);
}

void TClipboardViewer::Raise(const shell::NotifyEvent& event)
{
    // An event that comes while disabled is dropped, not kept for later.
    if (Enabled) shell::DispatchEvent(event, this);
}

}  // namespace lorvane::qt
