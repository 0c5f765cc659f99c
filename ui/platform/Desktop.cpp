#include "ui/platform/Desktop.h"

#include "ui/platform/QtClipboard.h"
#include "ui/platform/QtWindowOrder.h"
#include "ui/platform/X11Clipboard.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

using namespace std::chrono_literals;

// KWin 5.27 hands the clipboard to an activated X window some milliseconds
// after the activation, up to half a second on a busy machine.
constexpr std::chrono::milliseconds XWaylandHandOverDelay = 1000ms;

// XWayland names its screens' outputs XWAYLAND0, XWAYLAND1, ...
bool OnXWayland()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->name().startsWith(QLatin1String("XWAYLAND"));
}

QtClipboard::Delivery DeliveryOn(const QString& platform)
{
    if (platform.startsWith(QLatin1String("wayland"))) return {.withholdsFromUnfocused = true};
    if (platform == QLatin1String("xcb") && OnXWayland()) return {.handOverDelay = XWaylandHandOverDelay};
    return {};
}

}  // namespace

Desktop CreateDesktop()
{
    const QString platform = QGuiApplication::platformName();
    std::unique_ptr<QtClipboard> clipboard;
    if (platform == QLatin1String("xcb"))
        clipboard = std::make_unique<X11Clipboard>();
    else
        clipboard = std::make_unique<QtClipboard>();
    clipboard->SetDelivery(DeliveryOn(platform));
    return Desktop{std::move(clipboard), std::make_unique<QtWindowOrder>()};
}
