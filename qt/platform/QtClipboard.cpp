/*
 * Passes Qt's clipboard changes on as Changed, filtered by mode and by the withheld test, and
 * reads text directly from Qt.
 */
#include "qt/platform/QtClipboard.h"

#include <QGuiApplication>

namespace lorvane::qt::platform {

QtClipboard::QtClipboard()
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &QtClipboard::QtClipboardChanged);
}

// The limit goes unused: the text comes whole, which the interface permits.
QString QtClipboard::ReadText(std::size_t)
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void QtClipboard::QtClipboardChanged(QClipboard::Mode mode)
{
    if (mode != QClipboard::Clipboard || (m_withheld && m_withheld())) return;
    emit Changed();
}

}  // namespace lorvane::qt::platform
