/*
 * Keeps one deadline that AwaitHandOver sets and the next change uses up, whether it comes in time
 * or late.
 */
#include "ui/platform/Clipboard.h"

#include <utility>

void Clipboard::AwaitHandOver()
{
    if (m_handOverDelay.count() > 0) m_handOverDeadline = std::chrono::steady_clock::now() + m_handOverDelay;
}

void Clipboard::RaiseChange()
{
    if (std::chrono::steady_clock::now() < std::exchange(m_handOverDeadline, {}))
        emit HandedOver();
    else
        emit Changed();
}
