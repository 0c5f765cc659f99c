#include "qt/platform/Desktop.h"

#include "qt/platform/QtClipboard.h"
#include "qt/platform/QtWindowFrame.h"
#include "qt/platform/QtWindowOrder.h"
#include "qt/platform/X11BoxFrames.h"
#include "qt/platform/X11Clipboard.h"
#include "qt/platform/X11WindowFrame.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>

namespace lorvane::qt::platform {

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

}  // namespace

Desktop CreateDesktop()
{
    const QString platform = QGuiApplication::platformName();
    Desktop desktop;
    if (platform == QLatin1String("xcb")) {
        auto clipboard = std::make_unique<X11Clipboard>();
        if (OnXWayland()) {
            clipboard->SetClearingWithheld(true);
            desktop.handOverDelay = XWaylandHandOverDelay;
        }
        desktop.clipboard = std::move(clipboard);
        desktop.windowFrame = std::make_unique<X11WindowFrame>();
        desktop.boxFrames = std::make_unique<X11BoxFrames>();
    } else {
        auto clipboard = std::make_unique<QtClipboard>();
        if (platform.startsWith(QLatin1String("wayland"))) clipboard->SetWithheld(NothingOffered);
        desktop.clipboard = std::move(clipboard);
        desktop.windowFrame = std::make_unique<QtWindowFrame>();
    }
    desktop.windowOrder = std::make_unique<QtWindowOrder>();
    return desktop;
}

}  // namespace lorvane::qt::platform
