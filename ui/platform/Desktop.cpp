#include "ui/platform/Desktop.h"

#include "ui/platform/QtClipboard.h"
#include "ui/platform/QtWindowFrame.h"
#include "ui/platform/QtWindowOrder.h"
#include "ui/platform/X11BoxFrames.h"
#include "ui/platform/X11Clipboard.h"
#include "ui/platform/X11WindowFrame.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// KWin 5.27 hands the clipboard to an activated X window a few milliseconds
// after the activation here, and later on a busy machine.
constexpr std::chrono::milliseconds XWaylandHandOverDelay = 1000ms;

// XWayland names its screens' outputs XWAYLAND0, XWAYLAND1, ...
bool OnXWayland()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->name().startsWith(QLatin1String("XWAYLAND"));
}

// On Wayland the compositor's offer is at hand: no round trip to its owner.
bool NothingOffered()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return !data || data->formats().isEmpty();
}

// Asks the X server, not the owner, so that an owner that does not answer
// costs nothing here.
bool NoClipboardOwner()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return false;
    static const xcb_atom_t clipboard = [connection] {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, 9, "CLIPBOARD"), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }();
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr);
    const bool none = reply && reply->owner == XCB_NONE;
    std::free(reply);
    return none;
}

QtClipboard::Delivery DeliveryOn(const QString& platform)
{
    if (platform.startsWith(QLatin1String("wayland"))) return {.withheld = NothingOffered};
    if (platform == QLatin1String("xcb") && OnXWayland())
        return {.withheld = NoClipboardOwner, .handOverDelay = XWaylandHandOverDelay};
    return {};
}

}  // namespace

Desktop CreateDesktop()
{
    const QString platform = QGuiApplication::platformName();
    Desktop desktop;
    std::unique_ptr<QtClipboard> clipboard;
    if (platform == QLatin1String("xcb")) {
        clipboard = std::make_unique<X11Clipboard>();
        desktop.windowFrame = std::make_unique<X11WindowFrame>();
        desktop.boxFrames = std::make_unique<X11BoxFrames>();
    } else {
        clipboard = std::make_unique<QtClipboard>();
        desktop.windowFrame = std::make_unique<QtWindowFrame>();
    }
    clipboard->SetDelivery(DeliveryOn(platform));
    desktop.clipboard = std::move(clipboard);
    desktop.windowOrder = std::make_unique<QtWindowOrder>();
    return desktop;
}
