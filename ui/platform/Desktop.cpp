#include "Desktop.h"

#include "NarrowCodePage.h"
#include "QtClipboard.h"
#include "QtWindowOrder.h"
#include "X11Clipboard.h"

#include <QGuiApplication>

Desktop CreateDesktop()
{
    Desktop desktop;
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        desktop.clipboard = std::make_unique<X11Clipboard>();
    else
        desktop.clipboard = std::make_unique<QtClipboard>();
    desktop.windowOrder = std::make_unique<QtWindowOrder>();
    return desktop;
}

std::string NarrowClipboardText(const QString& text, const lorvane::NarrowCodePage& codePage, std::size_t limit)
{
    // Every unit, or pair of surrogate units, gives at least one narrow
    // character, so 2 * limit units are enough to fill `limit` of them.
    const QString head = text.left(2 * static_cast<qsizetype>(limit));
    const std::string narrow = codePage.FromWide(std::u16string_view(
        reinterpret_cast<const char16_t*>(head.utf16()), static_cast<std::size_t>(head.size())));
    return narrow.substr(0, std::min(narrow.find('\0'), limit));
}
