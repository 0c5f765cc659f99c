/*
 * Narrows Qt's clipboard notices to changes of the CLIPBOARD mode and raises each as HandedOver or
 * Changed.
 */
#include "ui/platform/QtClipboard.h"

#include <QGuiApplication>

QtClipboard::QtClipboard()
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, &QtClipboard::QtClipboardChanged);
}

QString QtClipboard::ReadText(std::size_t)
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}

void QtClipboard::AwaitHandOver()
{
    if (m_delivery.handOverDelay.count() > 0)
        m_handOverDeadline = std::chrono::steady_clock::now() + m_delivery.handOverDelay;
}

void QtClipboard::QtClipboardChanged(QClipboard::Mode mode)
{
    // A notice dropped here leaves the deadline alone, so the hand-over that follows can still
    // meet it.
    if (mode != QClipboard::Clipboard || (m_delivery.withheld && m_delivery.withheld())) return;
    if (std::chrono::steady_clock::now() < m_handOverDeadline) {
        m_handOverDeadline = {};
        emit HandedOver();
        return;
    }
    emit Changed();
}
