#include "ui/platform/Desktop.h"

#include "ui/platform/QtClipboard.h"
#include "ui/platform/QtWindowFrame.h"
#include "ui/platform/QtWindowOrder.h"
#include "ui/platform/X11BoxFrames.h"
#include "ui/platform/X11Clipboard.h"
#include "ui/platform/X11WindowFrame.h"

#include <QGuiApplication>

Desktop CreateDesktop()
{
    Desktop desktop;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        desktop.clipboard = std::make_unique<X11Clipboard>();
        desktop.windowFrame = std::make_unique<X11WindowFrame>();
        desktop.boxFrames = std::make_unique<X11BoxFrames>();
    } else {
        desktop.clipboard = std::make_unique<QtClipboard>();
        desktop.windowFrame = std::make_unique<QtWindowFrame>();
    }
    desktop.windowOrder = std::make_unique<QtWindowOrder>();
    return desktop;
}
