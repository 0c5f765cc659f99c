/*
 * Answers each activation, clipboard or error box event with the step to take. An activation posts
 * a notice, the taken notice pastes, and a paste that found nothing new may start the hand-over
 * wait.
 */
#include "window/PasteDecisions.h"

#include <utility>

namespace lorvane::window {

PasteStep PasteDecisions::Activated()
{
    if (std::exchange(m_boxAwaitingActivation, 0)) return PasteStep::Nothing;
    ++m_noticesPosted;
    return PasteStep::PostActivationNotice;
}

PasteStep PasteDecisions::ActivationNoticeTaken()
{
    if (m_noticesPosted == 0) return PasteStep::Nothing;
    --m_noticesPosted;
    return PasteStep::PasteForActivation;
}

void PasteDecisions::ActivationPasteEnded(std::string_view shownBefore, std::string_view shownAfter,
                                          Clock::time_point now)
{
    const bool nothingNew = shownAfter.empty() || shownAfter == shownBefore;
    if (nothingNew && m_handOverDelay.count() > 0) m_handOverDeadline = now + m_handOverDelay;
}

// One change for each wait: the change after it is an ordinary one.
PasteStep PasteDecisions::ClipboardChanged(Clock::time_point now)
{
    // With no wait pending the deadline is the clock's epoch, which a running clock has passed, so
    // the change is an ordinary one.
    if (now < std::exchange(m_handOverDeadline, {})) return PasteStep::PasteForActivation;
    return PasteStep::RaiseClipboardChanged;
}

int PasteDecisions::ErrorBoxOpening(bool applicationActive)
{
    const int box = ++m_boxesOpened;
    if (!applicationActive) m_boxAwaitingActivation = box;
    return box;
}

void PasteDecisions::ErrorBoxClosed(int box)
{
    // A later box may have taken the claim; closing an older one must not clear it.
    if (m_boxAwaitingActivation == box) m_boxAwaitingActivation = 0;
}

}  // namespace lorvane::window
