/*
 * Waits, through an event filter on the native window, until that window is exposed, then reports
 * the margins Qt gives for its frame.
 */
#include "qt/platform/QtWindowFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace lorvane::qt::platform {

void QtWindowFrame::Follow(QWidget& window)
{
    if (m_window) m_window->removeEventFilter(this);
    // Asking for the id forces the native window into being; before that windowHandle() can be
    // null.
    window.winId();
    m_window = window.windowHandle();
    m_window->installEventFilter(this);
}

bool QtWindowFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
        m_window->removeEventFilter(this);
        emit Stated(QMarginsF(m_window->frameMargins()));
    }
    return false;
}

}  // namespace lorvane::qt::platform
