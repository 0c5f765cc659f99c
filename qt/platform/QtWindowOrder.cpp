#include "qt/platform/QtWindowOrder.h"

#include <QWidget>
#include <QWindow>

namespace lorvane::qt::platform {

void QtWindowOrder::SetTopmost(QWidget& window, bool topmost)
{
    window.winId();
    QWindow* native = window.windowHandle();
    Qt::WindowFlags flags = native->flags();
    flags.setFlag(Qt::WindowStaysOnTopHint, topmost);
    // QWidget::setWindowFlags would re-create the native window; changing the
    // native window's flags keeps it, and the widget is told the new flags.
    native->setFlags(flags);
    window.overrideWindowFlags(flags);
    if (!topmost) window.lower();
}

}  // namespace lorvane::qt::platform
