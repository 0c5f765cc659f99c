#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QtClipboard::QtClipboard()
{
    connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard) emit Changed();
    });
}

std::string QtClipboard::ReadNarrowText(const lorvane::NarrowCodePage& codePage, std::size_t limit)
{
    return NarrowClipboardText(QGuiApplication::clipboard()->text(QClipboard::Clipboard), codePage, limit);
}
