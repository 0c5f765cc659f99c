#include "ui/platform/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QtClipboard::QtClipboard()
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) emit Changed();
    });
}

QString QtClipboard::ReadText(std::size_t)
{
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard);
}
